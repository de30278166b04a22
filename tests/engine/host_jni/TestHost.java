// A stand-in for the phone's host activity: each method records how it was
// called, and a few answer the game the way the real host does.
public class TestHost extends WireHost {
    public int count;
    private String last = "";

    public static native void sendMessage(String object, String method, String value);

    @Override
    protected void record(String method, String... args) {
        count++;
        last = method + "(" + String.join("|", args) + ")";
    }

    public String lastCall() { return last; }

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
