#pragma once
// The bridge to Android's Java classes. There is no phone: every call goes to the recording
// stand-in (engine/android/JavaStandIn.h), which logs it and answers from a scripted fake Java side.
//
//   Engine::AndroidJavaClass plugin("com.example.AdManager");
//   plugin.CallStatic("setRepeatTime", 120);                      // int
//   bool ready = plugin.CallStatic<bool>("hasRewardedVideo");
//   auto activity = Engine::AndroidJavaClass(Engine::AndroidJavaPlayer::ClassName)
//                       .GetStatic<Engine::AndroidJavaObject>("currentActivity");
//   activity.Call("runOnUiThread", Engine::AndroidJavaRunnable([] { ... }));   // a frame later
//
// Arguments are typed as Java sees them: int32_t -> int, int64_t -> long, double, float,
// std::string / const char* -> String, nullptr -> null, std::vector<int64_t> -> long[], bool ->
// boolean, AndroidJavaObject -> the object, AndroidJavaRunnable -> a Runnable. A call that the fake
// makes fail throws AndroidJavaException.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class AndroidJavaObject;

// A Runnable handed to Java (runOnUiThread); the stand-in runs it a frame later on the main thread.
class AndroidJavaRunnable {
public:
    AndroidJavaRunnable() = default;
    explicit AndroidJavaRunnable(std::function<void()> run)
        : run_(std::make_shared<std::function<void()>>(std::move(run)))
    {
    }
    void Run() const
    {
        if (run_ && *run_) (*run_)();
    }
    explicit operator bool() const { return run_ && *run_; }

private:
    std::shared_ptr<std::function<void()>> run_;
};

class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handle on a Java object: its class name and the stand-in's id for it (0: the class itself).
struct JavaObjectId {
    std::string className;
    int32_t id = 0;
    bool operator==(const JavaObjectId&) const = default;
};

// One typed Java value: an argument or a return value.
class JavaValue {
public:
    enum class Kind { Null, Boolean, Int, Long, Float, Double, String, LongArray, Object, Runnable };

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool v) : data_(v) {}
    JavaValue(int32_t v) : data_(v) {}
    JavaValue(int64_t v) : data_(v) {}
    JavaValue(float v) : data_(v) {}
    JavaValue(double v) : data_(v) {}
    JavaValue(std::string v) : data_(std::move(v)) {}
    JavaValue(std::string_view v) : data_(std::string(v)) {}
    JavaValue(const char* v) : data_(std::string(v ? v : "")) {}
    JavaValue(std::vector<int64_t> v) : data_(std::move(v)) {}
    JavaValue(JavaObjectId v) : data_(std::move(v)) {}
    JavaValue(const AndroidJavaObject& v);
    JavaValue(AndroidJavaRunnable v) : data_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }

    // The value as that Java type; a value of another kind reads as the type's default.
    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;
    std::vector<int64_t> AsLongArray() const;
    JavaObjectId AsObject() const;
    AndroidJavaRunnable AsRunnable() const;

    // "int 5", "long 90000", "string \"text\"", "null", "long[] [0, 20]", "boolean true",
    // "object android.app.Activity#1", "runnable".
    std::string ToString() const;

    bool operator==(const JavaValue& o) const;

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, std::vector<int64_t>, JavaObjectId,
                 AndroidJavaRunnable>
        data_;
};

using JavaArgs = std::vector<JavaValue>;

namespace detail {
enum class JavaCallKind { Call, CallStatic, Get, GetStatic, New };
JavaValue InvokeJava(const JavaObjectId& target, JavaCallKind kind, std::string_view member, JavaArgs args);
template <typename R> R FromJava(const JavaValue& v);
template <> inline void FromJava<void>(const JavaValue&) {}
template <> inline bool FromJava<bool>(const JavaValue& v)
{
    return v.AsBool();
}
template <> inline int32_t FromJava<int32_t>(const JavaValue& v)
{
    return v.AsInt();
}
template <> inline int64_t FromJava<int64_t>(const JavaValue& v)
{
    return v.AsLong();
}
template <> inline float FromJava<float>(const JavaValue& v)
{
    return v.AsFloat();
}
template <> inline double FromJava<double>(const JavaValue& v)
{
    return v.AsDouble();
}
template <> inline std::string FromJava<std::string>(const JavaValue& v)
{
    return v.AsString();
}
template <> inline JavaValue FromJava<JavaValue>(const JavaValue& v)
{
    return v;
}
template <> AndroidJavaObject FromJava<AndroidJavaObject>(const JavaValue& v);
} // namespace detail

class AndroidJavaObject {
public:
    // The null object.
    AndroidJavaObject() = default;
    // Constructs a new Java object of the class with the constructor arguments.
    template <typename... A>
    explicit AndroidJavaObject(std::string className, A&&... args)
        : AndroidJavaObject(detail::FromJava<AndroidJavaObject>(detail::InvokeJava(
              {std::move(className), 0}, detail::JavaCallKind::New, "<init>", JavaArgs{JavaValue(args)...})))
    {
    }
    // A handle on an object the stand-in knows by id.
    explicit AndroidJavaObject(JavaObjectId id) : id_(std::move(id)) {}

    bool IsNull() const { return id_.className.empty(); }
    const std::string& className() const { return id_.className; }
    const JavaObjectId& id() const { return id_; }

    template <typename R = void, typename... A> R Call(std::string_view method, A&&... args) const
    {
        return CallArgs<R>(method, JavaArgs{JavaValue(args)...});
    }
    template <typename R = void> R CallArgs(std::string_view method, JavaArgs args) const
    {
        return detail::FromJava<R>(detail::InvokeJava(id_, detail::JavaCallKind::Call, method, std::move(args)));
    }
    template <typename R = void, typename... A> R CallStatic(std::string_view method, A&&... args) const
    {
        return CallStaticArgs<R>(method, JavaArgs{JavaValue(args)...});
    }
    template <typename R = void> R CallStaticArgs(std::string_view method, JavaArgs args) const
    {
        return detail::FromJava<R>(
            detail::InvokeJava({id_.className, 0}, detail::JavaCallKind::CallStatic, method, std::move(args)));
    }
    template <typename R> R Get(std::string_view field) const
    {
        return detail::FromJava<R>(detail::InvokeJava(id_, detail::JavaCallKind::Get, field, {}));
    }
    template <typename R> R GetStatic(std::string_view field) const
    {
        return detail::FromJava<R>(detail::InvokeJava({id_.className, 0}, detail::JavaCallKind::GetStatic, field, {}));
    }

protected:
    JavaObjectId id_;
};

// A handle on a Java class (its static members).
class AndroidJavaClass : public AndroidJavaObject {
public:
    AndroidJavaClass() = default;
    explicit AndroidJavaClass(std::string className) : AndroidJavaObject(JavaObjectId{std::move(className), 0}) {}
};

// The engine's own player class on the Java side (its static "currentActivity" is the activity).
struct AndroidJavaPlayer {
    static constexpr const char* ClassName = "org.zandrel.engine.EnginePlayer";
    static constexpr const char* ActivityClassName = "android.app.Activity";
};

class AndroidJNI {
public:
    // Attaches the calling thread to the Java VM (the stand-in counts it); 0 on success.
    static int32_t AttachCurrentThread();
};

} // namespace Engine
