// A stand-in for the phone's host activity: each method records how it was
// called, and a few answer the game the way the real host does.
public class TestHost {
    public int count;
    private String last = "";

    public static native void sendMessage(String object, String method, String value);

    private void record(String method, String... args) {
        count++;
        last = method + "(" + String.join("|", args) + ")";
    }

    public String lastCall() { return last; }

    public void ShowOPPO() { record("ShowOPPO"); }

    // The rest of the methods the game calls, each under its own name.
    public void ShowADOnPlay() { record("ShowADOnPlay"); }
    public void ShowADOnAnyWhere() { record("ShowADOnAnyWhere"); }
    public void ShowADOnStart() { record("ShowADOnStart"); }
    public void ShowADOnSetting() { record("ShowADOnSetting"); }
    public void ShowADOnFinish() { record("ShowADOnFinish"); }
    public void ShowADOnPause() { record("ShowADOnPause"); }
    public void ShowADOnBack() { record("ShowADOnBack"); }
    public void QuiloExit() { record("QuiloExit"); }
    public void ShowVIVO() { record("ShowVIVO"); }
    public void Show233() { record("Show233"); }
    public void ShowSanXing() { record("ShowSanXing"); }
    public void ShowTestNative() { record("ShowTestNative"); }
    public void ShowTestChaPing() { record("ShowTestChaPing"); }
    public void ShowTestTable() { record("ShowTestTable"); }
    public void ShowOV() { record("ShowOV"); }
    public void ShowYS() { record("ShowYS"); }
    public void ShowCtrl() { record("ShowCtrl"); }
    public void ShowPause() { record("ShowPause"); }
    public void ShowStartGame() { record("ShowStartGame"); }
    public void ShowDie() { record("ShowDie"); }
    public void ShowVictory() { record("ShowVictory"); }
    public void Exit() { record("Exit"); }
    public void MoreGame() { record("MoreGame"); }
    public void Policy() { record("Policy"); }
    public void SetMoreGame(String object, String method, String value) { record("SetMoreGame", object, method, value); }
    public void SetPolicy(String object, String method, String value) { record("SetPolicy", object, method, value); }
    // The mail registration is answered at once with the address, as the phone does.
    public void SetEmail(String object, String method, String value) {
        record("SetEmail", object, method, value);
        sendMessage(object, method, "support");
    }
    public void OpenUrl(String url) { record("OpenUrl", url); }
    public void SetPair(String a, String b) { record("SetPair", a, b); }
    public void Three(String a, String b, String c) { record("Three", a, b, c); }
    public void Throw(String why) { throw new IllegalStateException(why); }
    public int NotVoid() { return 1; }

    // The reward flow: the video "plays" on the host's own thread and the
    // answer comes back from there.
    public void ShowVideo(String object, String method, String value) throws InterruptedException {
        record("ShowVideo", object, method, value);
        Thread t = new Thread(() -> sendMessage(object, method, value));
        t.start();
        t.join();
    }

    // Says the text back, so a string makes the round trip.
    public void Echo(String text) { sendMessage("Echo", "Said", text); }
    public void EchoNull() { sendMessage("Echo", "Said", null); }

    // Many messages on the caller's own thread, for timing the way in.
    public void SendHere(String count) {
        int n = Integer.parseInt(count);
        for (int i = 0; i < n; i++) sendMessage("Echo", "Said", "x");
    }

    // Many messages from a host thread.
    public void SendMany(String count) throws InterruptedException {
        int n = Integer.parseInt(count);
        Thread t = new Thread(() -> {
            for (int i = 0; i < n; i++) sendMessage("Echo", "Said", Integer.toString(i));
        });
        t.start();
        t.join();
    }
}
