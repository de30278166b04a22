import java.util.Random;

// Two Java threads calling every native of the library, in any order, for a
// while: the one that started the game steps and draws it, the other sends
// input and host messages and calls everything else too, which the library
// queues or refuses. Starts and stops come from both, so the game also
// changes threads. Nothing may crash, hang or break a JNI rule.
//
//   java -Xcheck:jni -Djava.library.path=... -cp PhoneThreads.jar PhoneThreads SECONDS
public class PhoneThreads {
    static volatile boolean running = true;

    // Every native once, in an order drawn from `r`; `owner` is the thread that mostly starts and stops.
    static void callSome(Random r, PhoneHost host, boolean owner, long[] calls) {
        switch (r.nextInt(owner ? 13 : 18)) {
            case 0 -> Holdout.frame(1.0f / 60);
            case 1 -> Holdout.drawFrame(1.0f / 60);
            case 2, 3, 4 -> {
                // A finger's stroke; each thread has fingers of its own, as one screen's would be.
                int id = (owner ? 0 : 5) + r.nextInt(5);
                float x = r.nextFloat() * 1280, y = r.nextFloat() * 720;
                Holdout.fingerDown(id, x, y);
                Holdout.fingerMove(id, x + 10, y + 5);
                Holdout.fingerUp(id, x + 10, y + 5);
            }
            case 5 -> Holdout.touch(r.nextFloat() * 1920, r.nextFloat() * 1080);
            case 6 -> Holdout.setButton(r.nextBoolean() ? "Fire1" : "Cancel", r.nextBoolean());
            case 7 -> {
                if (r.nextInt(10) == 0)
                    PhoneHost.sendMessage("KX_PlayVideoIconManager", "ShowVideoIcon", r.nextBoolean() ? "1" : "0");
            }
            case 8 -> Holdout.activeScene();
            case 9 -> {
                if (r.nextInt(4) == 0) Holdout.pause(); else Holdout.resume();
            }
            case 10 -> Holdout.surfaceChanged(1280, 720);
            case 11 -> {
                // Now and then a tap on a button that is there, or one that is not.
                if (r.nextInt(20) == 0) Holdout.click(r.nextBoolean() ? "StartButton" : "NoSuchButton");
            }
            case 12 -> Holdout.surfaceCreated();
            case 13 -> Holdout.frame(Float.NaN);
            case 14 -> Holdout.fingerDown(7, Float.NaN, 3);
            case 15 -> Holdout.surfaceChanged(-1, 0);
            case 16 -> {
                if (r.nextInt(200) == 0) Holdout.start(host, r.nextBoolean() ? "StartScreen" : "NoSuchScene", 2, null);
            }
            case 17 -> {
                if (r.nextInt(200) == 0) Holdout.stop();
            }
            default -> {}
        }
        calls[0]++;
    }

    public static void main(String[] args) throws Exception {
        final double seconds = Double.parseDouble(args[0]);
        System.loadLibrary("holdout_jni");
        final PhoneHost host = new PhoneHost();
        final long[] gameCalls = {0}, otherCalls = {0};
        final int[] starts = {0};

        Thread game = new Thread(() -> {
            Random r = new Random(1);
            if (Holdout.start(host, "GameScene", 1, null)) starts[0]++;
            while (running) {
                // The game's own thread stops and starts it again every few thousand calls.
                if (r.nextInt(3000) == 0) {
                    Holdout.stop();
                    if (Holdout.start(host, r.nextBoolean() ? "GameScene" : "StartScreen", 1, null)) starts[0]++;
                }
                callSome(r, host, true, gameCalls);
            }
            Holdout.stop();
        }, "GL");
        Thread other = new Thread(() -> {
            Random r = new Random(2);
            while (running) {
                callSome(r, host, false, otherCalls);
                // A finger's pace, more or less: a few thousand calls a second, not millions.
                if (otherCalls[0] % 8 == 0) {
                    try {
                        Thread.sleep(1);
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }
        }, "UI");
        game.start();
        other.start();
        Thread.sleep((long) (seconds * 1000));
        running = false;
        game.join();
        other.join();
        Holdout.stop();
        System.out.println("two threads: " + gameCalls[0] + " calls on the game's thread, " + otherCalls[0] +
                           " on the other, " + starts[0] + " starts");
        System.exit(starts[0] > 0 && gameCalls[0] > 0 && otherCalls[0] > 0 ? 0 : 1);
    }
}
