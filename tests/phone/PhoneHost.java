import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// A stand-in for the phone's host activity: it implements every method the
// game calls, records each call as `Method(arg|arg)`, and answers the rewarded
// video from a thread of its own the way the phone does once a video ends.
// Run as a program it loads the game library, plays GameScene, restarts it from
// the pause menu and checks the advert placements the restart sent.
public class PhoneHost extends WireHost {
    public static native void sendMessage(String object, String method, String value);

    final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    @Override
    protected void record(String method, String... args) { calls.add(method + "(" + String.join("|", args) + ")"); }

    public void SetEmail(String object, String method, String value) { record("SetEmail", object, method, value); }
    public void ShowVideo(String object, String method, String value) {
        record("ShowVideo", object, method, value);
        new Thread(() -> sendMessage(object, method, value)).start();
    }

    private static int failures = 0;

    private static void expect(boolean ok, String what) {
        if (ok) return;
        System.err.println("FAILED: " + what);
        failures++;
    }

    private static void step(int frames) {
        for (int i = 0; i < frames; i++) Holdout.frame(1.0f / 60);
    }

    public static void main(String[] args) {
        System.loadLibrary("holdout_jni");
        PhoneHost host = new PhoneHost();
        expect(!Holdout.start(host, "NoSuchScene", 1, null), "an unknown scene is refused");
        expect(!Holdout.start(new Object(), "GameScene", 1, null), "an activity without sendMessage is refused");
        expect(Holdout.start(host, "GameScene", 1, null), "GameScene starts");
        step(30);
        Holdout.touch(960, 540);  // the help overlay goes on the first touch
        step(90);
        expect("GameScene".equals(Holdout.activeScene()), "playing GameScene, not " + Holdout.activeScene());
        expect(!host.calls.contains("ShowYS()"), "no restart placement before the restart: " + host.calls);

        // The pause menu's restart, as a thumb does it: "Cancel", then the button.
        final int before = host.calls.size();
        Holdout.setButton("Cancel", true);
        step(1);
        Holdout.setButton("Cancel", false);
        step(30);
        expect(Holdout.click("RestartButton"), "the pause menu's restart button takes the tap");
        // Through the loading scene and back.
        int frames = 0;
        while (frames < 60 * 30 && !"Loading".equals(Holdout.activeScene())) { step(1); frames++; }
        while (frames < 60 * 30 && !"GameScene".equals(Holdout.activeScene())) { step(1); frames++; }
        step(60);
        List<String> restart;
        synchronized (host.calls) {
            restart = new ArrayList<>(host.calls.subList(before, host.calls.size()));
        }
        // Started on GameScene itself, without the boot's button binder: the pause menu's
        // advert as it opens, then the restart's own placement.
        expect(restart.equals(List.of("ShowPause()", "ShowYS()")), "the restart's placements: " + restart);
        expect("GameScene".equals(Holdout.activeScene()), "GameScene again after the restart, not " + Holdout.activeScene() + " after " + frames + " frames");
        expect(!Holdout.click("NoSuchButton"), "a tap on nothing is refused");

        // A phone's screen and a thumb on the on-screen pause button, in the top-right corner:
        // on 2400 x 1080 the HUD's reference screen is scaled by 1.118, and the button's middle
        // stands 80 x 200 of its units in from the corner.
        Holdout.surfaceChanged(2400, 1080);
        Holdout.safeArea(0, 0, 0, 0);
        step(2);
        Holdout.fingerDown(7, 2400 - 80 * 1.118f, 200 * 1.118f);
        step(2);
        Holdout.fingerMove(7, 2300, 300);  // sliding off presses nothing else
        step(1);
        Holdout.fingerUp(7, 2300, 300);
        step(30);
        expect(Holdout.click("ResumeButton"), "the finger on the pause button opened the menu");
        Holdout.safeArea(2000, 0, 600, 0);  // insets that leave no screen: refused with a line
        step(30);
        step(60);
        Holdout.stop();
        Holdout.frame(1.0f / 60);  // after the stop: ignored with a line, no crash
        System.out.println(failures == 0 ? "phone shape: restart placements " + restart : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
