#include "engine/host/jni_host.h"

#include <optional>
#include <vector>

namespace engine {

namespace {

// The host whose inbox the native sendMessage fills. There is one JVM per
// process and one activity in it, hence one current host; the lock keeps a
// host thread's message from landing in a host being destroyed.
std::mutex gCurrentMutex;
JniHost* gCurrent = nullptr;

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point of well-formed UTF-8 at `i`, advancing it; an
// ill-formed sequence yields U+FFFD and skips one byte.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) return ++i, b0;
    size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (len == 0 || i + len > s.size() || !isValidUtf8(s.substr(i, len))) return ++i, kReplacement;
    char32_t cp = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    i += len;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Java's `static native void sendMessage(String object, String method, String value)`.
void JNICALL nativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring value) {
    HostMessage m{JniHost::fromJava(env, object), JniHost::fromJava(env, method),
                  value ? std::optional<std::string>(JniHost::fromJava(env, value)) : std::nullopt};
    std::lock_guard lock(gCurrentMutex);
    // With no host (the game not started yet, or already gone) there is nobody
    // to deliver to; HostService checks everything else at delivery.
    if (gCurrent) gCurrent->post(std::move(m));
}

}  // namespace

JniHost::JniHost(JavaVM* vm, jobject activity) : vm_(vm) {
    JNIEnv* e = env();
    activity_ = e->NewGlobalRef(activity);
    jclass cls = e->GetObjectClass(activity);
    class_ = static_cast<jclass>(e->NewGlobalRef(cls));
    e->DeleteLocalRef(cls);
    std::lock_guard lock(gCurrentMutex);
    gCurrent = this;
}

JniHost::~JniHost() {
    {
        std::lock_guard lock(gCurrentMutex);
        if (gCurrent == this) gCurrent = nullptr;
    }
    JNIEnv* e = env();
    e->DeleteGlobalRef(class_);
    e->DeleteGlobalRef(activity_);
}

JNIEnv* JniHost::env() {
    void* e = nullptr;
    if (vm_->GetEnv(&e, JNI_VERSION_1_6) == JNI_EDETACHED) {
        // The game's main thread may not be a Java thread (a test, a native
        // main loop): it joins the JVM once and stays.
        vm_->AttachCurrentThread(&e, nullptr);
    }
    return static_cast<JNIEnv*>(e);
}

jmethodID JniHost::method(JNIEnv* e, std::string_view name, size_t argumentCount) {
    std::string key(name);
    key += '/';
    key += static_cast<char>('0' + argumentCount);
    if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    jmethodID id = nullptr;
    // GetMethodID takes a NUL-terminated modified-UTF-8 name: a name that is
    // not plain ASCII is no Java method we would call anyway.
    bool plain = !name.empty();
    for (char c : name) plain = plain && c > 0x20 && c < 0x7f;
    if (plain) {
        std::string signature = "(";
        for (size_t i = 0; i < argumentCount; ++i) signature += "Ljava/lang/String;";
        signature += ")V";
        id = e->GetMethodID(class_, std::string(name).c_str(), signature.c_str());
        clearException(e);  // NoSuchMethodError
    }
    methods_.emplace(std::move(key), id);
    return id;
}

bool JniHost::call(std::string_view name, std::span<const std::string> args) {
    if (args.size() > HostService::kMaxArguments) return false;
    JNIEnv* e = env();
    jmethodID id = method(e, name, args.size());
    if (!id) return false;
    // A frame of our own: every local reference made for the call goes with it,
    // however many calls the game makes without returning to Java.
    if (e->PushLocalFrame(static_cast<jint>(args.size()) + 1) != JNI_OK) {
        clearException(e);
        return false;
    }
    jvalue values[HostService::kMaxArguments] = {};
    bool ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) {
        values[i].l = toJava(e, args[i]);
        ok = values[i].l != nullptr;
    }
    if (ok) e->CallVoidMethodA(activity_, id, values);
    if (clearException(e)) {
        ++exceptionsCleared_;
        ok = false;
    }
    e->PopLocalFrame(nullptr);
    return ok;
}

bool JniHost::registerNatives(JNIEnv* e, jclass hostClass) {
    static constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    // Asked first, so that a class without it (java.lang.Object, say) is left
    // alone: registering on the JVM's own classes makes it complain.
    if (!hostClass || !e->GetStaticMethodID(hostClass, "sendMessage", kSignature)) {
        clearException(e);
        return false;
    }
    JNINativeMethod natives[] = {
        {const_cast<char*>("sendMessage"), const_cast<char*>(kSignature), reinterpret_cast<void*>(&nativeSendMessage)},
    };
    if (e->RegisterNatives(hostClass, natives, 1) == JNI_OK) return true;
    clearException(e);
    return false;
}

jstring JniHost::toJava(JNIEnv* e, std::string_view utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(cp));
        }
    }
    jstring s = e->NewString(units.data(), static_cast<jsize>(units.size()));
    if (!s) clearException(e);  // OutOfMemoryError
    return s;
}

std::string JniHost::fromJava(JNIEnv* e, jstring s) {
    if (!s) return {};
    jsize n = e->GetStringLength(s);
    const jchar* units = e->GetStringChars(s, nullptr);
    if (!units) {
        clearException(e);
        return {};
    }
    std::string out;
    out.reserve(static_cast<size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            u = kReplacement;
        }
        appendUtf8(out, u);
    }
    e->ReleaseStringChars(s, units);
    return out;
}

}  // namespace engine
