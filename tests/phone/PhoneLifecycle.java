import java.awt.image.BufferedImage;
import java.io.File;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import javax.imageio.ImageIO;

// The library driven as a phone drives it: a GL thread that starts the game
// with a preference file, gets its surface and draws the frames, while the UI
// thread sends fingers and the activity's own thread host messages; the
// activity pauses and comes back; the game stops and starts again and finds
// what the first run stored. The last frame is compared with the window
// program's picture of the same seed and time.
//
//   java -Xcheck:jni -Djava.library.path=... -cp PhoneLifecycle.jar PhoneLifecycle WORK_DIR WINDOW_PNG
public class PhoneLifecycle {
    static final int WIDTH = 1280, HEIGHT = 720;
    static final float FRAME = 1.0f / 60;
    // The window's screenshot at 2 s of a 1/60 s frame is of its 121st frame.
    static final int FRAMES = 121;

    private static int failures = 0;

    static void expect(boolean ok, String what) {
        if (ok) return;
        System.err.println("FAILED: " + what);
        failures++;
    }

    static void draw(int frames) {
        for (int i = 0; i < frames; i++) Holdout.drawFrame(FRAME);
    }

    static int[] picture() { return PhoneTestKit.readPixels(WIDTH, HEIGHT); }

    // The mean over every pixel of the absolute channel differences, 0 to 255.
    static double meanDifference(int[] a, int[] b) {
        long sum = 0;
        for (int i = 0; i < a.length; i++)
            for (int shift = 0; shift <= 16; shift += 8)
                sum += Math.abs(((a[i] >> shift) & 0xFF) - ((b[i] >> shift) & 0xFF));
        return sum / (3.0 * a.length);
    }

    static void save(int[] argb, File file) throws Exception {
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        image.setRGB(0, 0, WIDTH, HEIGHT, argb, 0, WIDTH);
        ImageIO.write(image, "png", file);
    }

    static int[] load(File file) throws Exception {
        BufferedImage image = ImageIO.read(file);
        expect(image.getWidth() == WIDTH && image.getHeight() == HEIGHT, "the window's picture is " + WIDTH + "x" + HEIGHT);
        return image.getRGB(0, 0, WIDTH, HEIGHT, null, 0, WIDTH);
    }

    // The UI thread's fingers and the activity's answers, sent while the GL thread draws.
    static Thread meanwhile(AtomicBoolean drawing, AtomicInteger sent) {
        Thread t = new Thread(() -> {
            int id = 0;
            while (drawing.get()) {
                // In the home screen's empty top corner: nothing there takes a finger.
                Holdout.fingerDown(id, WIDTH - 20, 20);
                Holdout.fingerMove(id, WIDTH - 30, 25);
                Holdout.fingerUp(id, WIDTH - 30, 25);
                id = (id + 1) % 5;
                // The channel shows the video marks, and takes them away again.
                PhoneHost.sendMessage("KX_PlayVideoIconManager", "ShowVideoIcon", sent.get() % 2 == 0 ? "1" : "0");
                sent.incrementAndGet();
                try {
                    Thread.sleep(2);
                } catch (InterruptedException e) {
                    return;
                }
            }
            // The last word hides the marks, as they are at a fresh start.
            PhoneHost.sendMessage("KX_PlayVideoIconManager", "ShowVideoIcon", "0");
        }, "UI");
        t.start();
        return t;
    }

    public static void main(String[] args) throws Exception {
        final File work = new File(args[0]);
        final File windowPicture = new File(args[1]);
        work.mkdirs();
        final String prefs = new File(work, "prefs.db").getPath();
        new File(prefs).delete();
        System.loadLibrary("holdout_jni");
        System.loadLibrary("phone_test_kit");
        final PhoneHost host = new PhoneHost();
        final int[][] last = new int[1][];
        final AtomicInteger sent = new AtomicInteger();

        Thread gl = new Thread(() -> {
            String version = PhoneTestKit.makeCurrent(WIDTH, HEIGHT);
            expect(version != null, "a GLES 3.0 context on the GL thread");
            if (version == null) return;
            expect(version.startsWith("OpenGL ES 3"), "a GLES 3 context, not " + version);

            // The first run: the player switches the music off on the home screen.
            expect(Holdout.start(host, "Boot", 1, prefs), "the boot scene starts");
            Holdout.surfaceCreated();
            Holdout.surfaceChanged(WIDTH, HEIGHT);
            AtomicBoolean drawing = new AtomicBoolean(true);
            Thread ui = meanwhile(drawing, sent);
            draw(60);
            // The switch is in the side panel, which slides out from the left edge (in half a second).
            expect(Holdout.click("KX_PopOutButton"), "the side panel's arrow takes the tap");
            draw(40);
            expect(Holdout.click("KX_BGMToggle"), "the music switch takes the tap");
            draw(30);

            // The activity goes to the background and comes back: while paused the
            // game stands still, so its picture does too.
            Holdout.pause();
            int[] before = picture();
            draw(30);
            expect(meanDifference(before, picture()) == 0, "nothing moves while paused");
            Holdout.resume();
            draw(30);
            expect(meanDifference(before, picture()) > 0, "the title scene moves on after the resume");
            drawing.set(false);
            try {
                ui.join();
            } catch (InterruptedException e) {
                throw new RuntimeException(e);
            }
            draw(2);  // the UI thread's last message
            expect("StartScreen".equals(Holdout.activeScene()), "on the title, not " + Holdout.activeScene());
            Holdout.stop();
            expect(PhoneTestKit.storedInt(prefs, "BGM_TYPE", -1) == 0, "the first run stored the music off");

            // The second run reads it: its switch shows off, so the tap turns the music
            // on again (a run that had not read it would have turned it off). Its
            // picture is its own, not what the first run left on the surface.
            PhoneTestKit.clear();
            expect(Holdout.start(host, "Boot", 1, prefs), "the boot scene starts again");
            Holdout.surfaceCreated();
            Holdout.surfaceChanged(WIDTH, HEIGHT);
            draw(20);
            expect(Holdout.click("KX_PopOutButton"), "the side panel opens again");
            draw(35);
            expect(Holdout.click("KX_BGMToggle"), "the music switch takes the tap again");
            // Closed again, the home screen looks as it does at a fresh start.
            expect(Holdout.click("KX_PopOutButton"), "the side panel closes");
            draw(FRAMES - 55);
            last[0] = picture();
            Holdout.stop();
            expect(PhoneTestKit.storedInt(prefs, "BGM_TYPE", -1) == 1, "the second run read the stored switch");
            PhoneTestKit.release();
        }, "GL");
        gl.start();
        gl.join();

        expect(sent.get() > 0, "the UI thread sent messages while the GL thread drew");
        if (last[0] != null) {
            save(last[0], new File(work, "phone.png"));
            double difference = meanDifference(last[0], load(windowPicture));
            System.out.printf("phone picture against the window's: mean difference %.3f of 255 per channel%n",
                              difference);
            // What differs is the focus mark on the widgets the phone tapped.
            expect(difference < 1.0, "the phone draws what the window draws (mean difference " + difference + ")");
        }
        System.out.println(failures == 0 ? "phone lifecycle: " + sent.get() + " host messages from the UI thread"
                                         : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
