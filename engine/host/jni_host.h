// The host backend for a Java host activity, over JNI: the game library runs
// inside the host's JVM (or starts one, in tests) and calls methods of the
// activity object by name; the activity answers through a native
// `sendMessage(String object, String method, String value)`.
//
// Strings cross as UTF-8 on our side and UTF-16 on the Java side, converted
// here: the JVM's own "modified UTF-8" mangles emoji and embedded NULs.
#pragma once
#include <jni.h>

#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/host/host.h"

namespace engine {

class JniHost : public Host {
public:
    /// `activity` is any reference to the host object; the host keeps its own
    /// global reference. Messages sent through the native `sendMessage` land in
    /// this host's inbox from now until it is destroyed.
    JniHost(JavaVM* vm, jobject activity);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    /// Calls `void method(String...)` on the activity. False when the activity
    /// has no such method with that many String arguments, or it threw (the
    /// exception is cleared: the caller's failure policy decides what it means).
    bool call(std::string_view method, std::span<const std::string> args) override;

    /// Registers `static native void sendMessage(String, String, String)` on
    /// `hostClass`. False (exception cleared) when the class declares no such
    /// native method.
    static bool registerNatives(JNIEnv* env, jclass hostClass);

    /// Java calls that threw, since this host was made.
    int exceptionsCleared() const { return exceptionsCleared_; }

    /// UTF-8 to a Java string through UTF-16; ill-formed bytes become U+FFFD.
    static jstring toJava(JNIEnv* env, std::string_view utf8);
    /// A Java string to UTF-8 through UTF-16; an unpaired surrogate becomes U+FFFD.
    static std::string fromJava(JNIEnv* env, jstring s);

private:
    JNIEnv* env();
    jmethodID method(JNIEnv* env, std::string_view name, size_t argumentCount);

    JavaVM* vm_;
    jobject activity_;  // global reference
    jclass class_;      // global reference
    // Looked-up methods by name and argument count; null for ones the
    // activity lacks, so a missing method costs one lookup, not one per call.
    std::unordered_map<std::string, jmethodID> methods_;
    int exceptionsCleared_ = 0;
};

}  // namespace engine
