/*
 * Carries calls between the Java class NativeBridge and the engine. Loading stores the VM, version
 * and game entry in one shared state record; nativeInit sets up the backend, asset root and store,
 * nativeEntry starts the game, and nativeFrame then advances it. Touch, back, pause and resume
 * calls go on to the director or the application. In the other direction, the engine's open-URL
 * requests reach Java through a class and method looked up earlier and kept. That shared state is
 * used under natives_lock().
 */
#include "engine/jni/java_bridge.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/app_base.h"
#include "engine/core/assets.h"
#include "engine/core/backend.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/jni/jni_support.h"

namespace eng::jni {
namespace {

// FindClass takes the name with slashes, not dots.
constexpr const char* bridge_class_name = "org/detective/engine/NativeBridge";

// The most touches one touch call takes (NativeBridge.MAX_TOUCHES_PER_CALL):
// a device reports ten or so at once, and a call's cost stays bounded.
constexpr jsize max_touches_per_call = 16;

// What loading and the first Java calls leave for later calls. Read and write it with
// natives_lock() held.
struct BridgeState {
  JavaVM* vm = nullptr;
  jint version = 0;
  SurfaceEntry entry = nullptr;
  jclass bridge = nullptr;  // global reference to NativeBridge
  // Set together with bridge. A method ID is good while its class stays loaded, which the global
  // reference ensures.
  jmethodID open_url = nullptr;
  // Keeps the built-in default from being applied again over a root that nativeInit has set.
  bool asset_root_chosen = false;
};

BridgeState& state() {
  static BridgeState s;
  return s;
}

// FindClass only sees the app's classes where the app's class loader is on the
// stack (the load entry, a call from Java); on a thread attached from native
// code it finds system classes only. So the class is looked up there and kept.
void remember_bridge(JNIEnv* env, jclass bridge) {
  auto& s = state();
  // The first class remembered stays; later calls return at once. This lets on_load, nativeInit
  // and nativeEntry all call it without knowing which came first.
  if (s.bridge || !bridge) return;
  const jmethodID method = env->GetStaticMethodID(bridge, "openUrl", "(Ljava/lang/String;)V");
  // Nothing has been stored yet at this point, so after a failed lookup the next call from Java
  // tries again.
  if (clear_java_exception(env, "NativeBridge.openUrl(String)") || !method) return;
  // The reference passed in is local and ends with the native call that received it; a global one
  // can be used later and from other threads.
  s.bridge = static_cast<jclass>(env->NewGlobalRef(bridge));
  if (s.bridge) s.open_url = method;
}

// Android's jni.h declares the first parameter as JNIEnv**, the desktop JDK's as void**, hence the
// two forms.
jint attach(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
  return vm->AttachCurrentThread(env, nullptr);
#else
  return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// The calling thread's JNI environment. A thread the VM does not know yet is
// attached for the call and detached again afterwards.
class ThreadEnv {
 public:
  explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
    // Three outcomes: the thread is known and env_ is ready, it is detached and gets attached
    // here, or the VM refuses and get() returns null.
    const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_4);
    if (rc == JNI_EDETACHED) {
      attached_ = attach(vm, &env_) == JNI_OK;
      if (!attached_) env_ = nullptr;
    } else if (rc != JNI_OK) {
      env_ = nullptr;
    }
  }
  ~ThreadEnv() {
    // A thread that was attached before must stay so, as it may have Java frames below this call;
    // only an attachment made here is undone.
    if (attached_) vm_->DetachCurrentThread();
  }
  ThreadEnv(const ThreadEnv&) = delete;
  ThreadEnv& operator=(const ThreadEnv&) = delete;
  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// Hands the text to NativeBridge.openUrl on whichever thread the engine calls from. When a step
// fails the request is dropped; Java exceptions raised on the way are cleared and do not reach the
// engine.
void open_url_in_java(const std::string& text) {
  // The engine runs inside a native, which holds the lock already; a call from
  // elsewhere waits for the native that runs.
  const std::lock_guard<std::recursive_mutex> hold(natives_lock());
  const auto& s = state();
  if (!s.vm || !s.bridge) {
    log("open-URL \"%s\": the Java side (%s) is not known; dropped", text.c_str(), bridge_class_name);
    return;
  }
  // Must outlive the JNI calls below, since its destructor may detach the thread and env would
  // then be unusable.
  const ThreadEnv thread(s.vm);
  JNIEnv* env = thread.get();
  if (!env) {
    log("open-URL \"%s\": this thread could not be attached to the Java VM; dropped", text.c_str());
    return;
  }
  // No JNI call is legal while an exception is pending.
  clear_java_exception(env, "before the open-URL call");
  jstring jtext = to_java_string(env, text);
  if (!jtext) {
    clear_java_exception(env, "open-URL text");
    return;
  }
  env->CallStaticVoidMethod(s.bridge, s.open_url, jtext);
  // An exception thrown by the Java method stays pending after the call returns, and would make
  // the next JNI calls illegal.
  clear_java_exception(env, "NativeBridge.openUrl");
  // On a thread that was attached already, local references last until its native returns to Java,
  // so many requests in one call would pile up.
  env->DeleteLocalRef(jtext);
}

// What must stand before the game first runs: the backend and an asset root.
void prepare_platform() {
  // Runs on both nativeInit and nativeEntry, so the game also has a backend when Java skips
  // nativeInit.
  install_library_backend();
  auto& s = state();
  if (!s.asset_root_chosen) {
#ifdef DETECTIVE_DEFAULT_ASSET_DIR
    set_asset_root(DETECTIVE_DEFAULT_ASSET_DIR);
#endif
    s.asset_root_chosen = true;
  }
}

// Copies the three parallel arrays into one list, where entry i of each describes the same finger.
// An empty result means there is nothing to deliver, whether the input was empty, mismatched or
// could not be read.
std::vector<RawTouch> read_touches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, const char* what) {
  if (!ids || !xs || !ys) {
    log("%s: a touch array is null; touches ignored", what);
    return {};
  }
  const jsize n = env->GetArrayLength(ids);
  const jsize nx = env->GetArrayLength(xs);
  const jsize ny = env->GetArrayLength(ys);
  // Checked before copying, because the length of ids is used for all three arrays below.
  if (nx != n || ny != n) {
    log("%s: %d ids but %d xs and %d ys; touches ignored", what, int(n), int(nx), int(ny));
    return {};
  }
  // One line per call that sends too many: it says what was lost there.
  const jsize taken = std::min(n, max_touches_per_call);
  // With 20 touches, the first 16 are taken and the last 4 dropped.
  if (taken < n)
    log("%s: %d touches, but a call takes at most %d; the last %d dropped", what, int(n), int(taken), int(n - taken));
  std::vector<jint> id(static_cast<size_t>(taken));
  std::vector<jfloat> x(static_cast<size_t>(taken)), y(static_cast<size_t>(taken));
  env->GetIntArrayRegion(ids, 0, taken, id.data());
  // No further array may be read while an exception is pending, so each copy is checked before the
  // next.
  if (env->ExceptionCheck()) return {};
  env->GetFloatArrayRegion(xs, 0, taken, x.data());
  if (env->ExceptionCheck()) return {};
  env->GetFloatArrayRegion(ys, 0, taken, y.data());
  if (env->ExceptionCheck()) return {};
  std::vector<RawTouch> touches;
  touches.reserve(id.size());
  for (size_t i = 0; i < id.size(); ++i) touches.push_back({id[i], x[i], y[i]});
  return touches;
}

using TouchPhase = void (TouchDispatcher::*)(const std::vector<RawTouch>&);

// The four touch natives differ only in the dispatcher method they pass as phase; reading and
// guarding are shared here.
void deliver_touches(JNIEnv* env, const char* what, TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
  guarded(env, what, [&] {
    const auto touches = read_touches(env, ids, xs, ys, what);
    if (!touches.empty()) (Director::shared().touch().*phase)(touches);
  });
}

}  // namespace

// Stores what later natives need, and does not start the game: entry is kept until nativeEntry
// calls it.
void on_load(JavaVM* vm, jint version, SurfaceEntry entry) {
  const std::lock_guard<std::recursive_mutex> hold(natives_lock());
  auto& s = state();
  s.vm = vm;
  s.version = version;
  s.entry = entry;
  JNIEnv* env = nullptr;
  // The thread is not attached here if the VM does not know it; the class lookup is then left to
  // the first call from Java.
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) {
    jclass bridge = env->FindClass(bridge_class_name);
    if (env->ExceptionCheck()) {
      // Not visible to this class loader: the first call from NativeBridge brings it.
      env->ExceptionClear();
    } else if (bridge) {
      remember_bridge(env, bridge);
      env->DeleteLocalRef(bridge);
    }
  }
  // Installed even when the class was not found, because the handler looks at the state on each
  // request and the class may be known by then.
  set_open_url_handler(open_url_in_java);
}

JavaVM* java_vm() {
  const std::lock_guard<std::recursive_mutex> hold(natives_lock());
  return state().vm;
}

}  // namespace eng::jni

// The static natives of org.detective.engine.NativeBridge. Each runs guarded,
// so under the natives' lock.
extern "C" {

JNIEXPORT jint JNICALL Java_org_detective_engine_NativeBridge_loadedVersion(JNIEnv* env, jclass) {
  jint version = 0;
  // Stays 0 when on_load has not stored a version.
  eng::jni::guarded(env, "loadedVersion", [&] { version = eng::jni::state().version; });
  return version;
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeInit(JNIEnv* env, jclass cls, jstring asset_root,
                                                                         jstring store_path) {
  eng::jni::guarded(env, "nativeInit", [&] {
    eng::jni::remember_bridge(env, cls);
    eng::jni::prepare_platform();
    // Has to follow prepare_platform(), whose default root would otherwise replace this one on the
    // first call. A null argument leaves the root or the store as it is.
    if (asset_root) eng::set_asset_root(eng::jni::from_java_string(env, asset_root));
    if (store_path) eng::SettingsStore::shared().open(eng::jni::from_java_string(env, store_path));
  });
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeEntry(JNIEnv* env, jclass cls, jint width,
                                                                          jint height) {
  eng::jni::guarded(env, "nativeEntry", [&] {
    eng::jni::remember_bridge(env, cls);
    eng::jni::prepare_platform();
    // Null until on_load has run, which is the case the message below reports.
    const auto entry = eng::jni::state().entry;
    if (!entry) {
      eng::log("nativeEntry: the library's JNI_OnLoad did not run; the game cannot start");
      return;
    }
    entry(width, height);
  });
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeFrame(JNIEnv* env, jclass, jdouble dt) {
  eng::jni::guarded(env, "nativeFrame", [&] {
    auto& director = eng::Director::shared();
    // A step that is zero, negative, infinite or NaN is replaced by the director's own frame
    // interval, so time moves forward by a finite amount.
    director.main_loop(std::isfinite(dt) && dt > 0 ? dt : director.animation_interval());
  });
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeTouchesBegan(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys) {
  eng::jni::deliver_touches(env, "nativeTouchesBegan", &eng::TouchDispatcher::touches_began, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeTouchesMoved(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys) {
  eng::jni::deliver_touches(env, "nativeTouchesMoved", &eng::TouchDispatcher::touches_moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeTouchesEnded(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys) {
  eng::jni::deliver_touches(env, "nativeTouchesEnded", &eng::TouchDispatcher::touches_ended, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeTouchesCancelled(JNIEnv* env, jclass,
                                                                                     jintArray ids, jfloatArray xs,
                                                                                     jfloatArray ys) {
  eng::jni::deliver_touches(env, "nativeTouchesCancelled", &eng::TouchDispatcher::touches_cancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeBackPressed(JNIEnv* env, jclass) {
  eng::jni::guarded(env, "nativeBackPressed", [] { eng::Director::shared().back_pressed(); });
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativePause(JNIEnv* env, jclass) {
  eng::jni::guarded(env, "nativePause", [] {
    // Java may pause before nativeEntry has started the game, when there is no application yet;
    // that is logged and otherwise ignored.
    if (auto* app = eng::Application::shared()) {
      app->enter_background();
    } else {
      eng::log("nativePause: the game has not started; nothing to pause");
    }
  });
}

JNIEXPORT void JNICALL Java_org_detective_engine_NativeBridge_nativeResume(JNIEnv* env, jclass) {
  eng::jni::guarded(env, "nativeResume", [] {
    if (auto* app = eng::Application::shared()) {
      app->will_enter_foreground();
    } else {
      eng::log("nativeResume: the game has not started; nothing to resume");
    }
  });
}

JNIEXPORT jboolean JNICALL Java_org_detective_engine_NativeBridge_nativeHasEnded(JNIEnv* env, jclass) {
  // Java is told false if the guarded body does not get as far as setting this.
  bool ended = false;
  eng::jni::guarded(env, "nativeHasEnded", [&] { ended = eng::Director::shared().has_ended(); });
  return ended ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
