// The one JVM of a test or benchmark process, with the tests' host classes
// (HOLDOUT_TEST_HOST_JAR) on its class path.
#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace holdout_test {

/// Starts the JVM with `options` after the class path; null when it would not start.
inline JavaVM* startJvm(std::vector<JavaVMOption> options) {
    std::string classPath = std::string("-Djava.class.path=") + HOLDOUT_TEST_HOST_JAR;
    options.insert(options.begin(), JavaVMOption{classPath.data(), nullptr});
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(options.size());
    init.options = options.data();
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    return JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) == JNI_OK ? vm : nullptr;
}

}  // namespace holdout_test
