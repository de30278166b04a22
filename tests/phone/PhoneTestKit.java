// The test machine's stand-in for what a phone's GL surface view and file
// manager give: see phone_test_kit.cpp.
public final class PhoneTestKit {
    private PhoneTestKit() {}

    /** Makes a GLES 3.0 context with a pbuffer of this size current on the calling thread;
     *  its GL_VERSION, or null when the machine has none. */
    public static native String makeCurrent(int width, int height);
    /** The current context's picture, ARGB, top row first. */
    public static native int[] readPixels(int width, int height);
    /** Clears the current surface to magenta, a colour the game never draws. */
    public static native void clear();
    public static native void release();
    /** A value from the game's preference file (read after the game has stopped). */
    public static native int storedInt(String prefsPath, String key, int fallback);
}
