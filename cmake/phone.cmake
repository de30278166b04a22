# The phone's shape: the game as a shared library that a Java program loads
# (JNI_OnLoad), starts on a scene, steps, draws and restarts. Only the JNI
# entry points are exported; the static libraries inside stay hidden.
add_library(holdout_jni SHARED app/jni_main.cpp)
target_link_libraries(holdout_jni PRIVATE holdout_app)
target_link_options(holdout_jni PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
set_target_properties(holdout_jni PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
if(HOLDOUT_WINDOW)
  # It draws with the window's renderer, without the window, into the context its host made current.
  target_link_libraries(holdout_jni PRIVATE engine_graphics)
  target_compile_definitions(holdout_jni PRIVATE HOLDOUT_PHONE_DRAWS)
endif()
if(NOT HOLDOUT_JVM_TESTS)
  return()
endif()

# Each phone test is a Java program with the library's class and a stand-in
# activity: `phone_test(name main-class arguments...)`. -Xcheck:jni and the
# JVM's own log report on stdout and go on: any report fails the test.
set(phone_tests)
function(phone_test name main)
  add_jar(${name}_jar SOURCES tests/phone/${main}.java tests/phone/Holdout.java tests/phone/PhoneHost.java
    tests/engine/host_jni/WireHost.java ${phone_test_extra_sources} OUTPUT_NAME ${main})
  get_target_property(jar ${name}_jar JAR_FILE)
  add_dependencies(holdout_jni ${name}_jar)
  add_test(NAME ${name} COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni
    -Djava.library.path=$<TARGET_FILE_DIR:holdout_jni> -cp ${jar} ${main} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "SDL_AUDIODRIVER=dummy"
    FAIL_REGULAR_EXPRESSION "WARNING|[[]warning[]]|FATAL|FAILED|ERROR: AddressSanitizer|runtime error")
  set(phone_tests ${phone_tests} ${name} PARENT_SCOPE)
endfunction()

# GameScene played, and restarted from the pause menu, from Java.
phone_test(jni_phone_restart PhoneHost)

# Two Java threads calling every native for a while. The sanitizer build runs
# it for the full minute, beside the rest of its suite; the release build for ten seconds.
if(HOLDOUT_SANITIZE)
  phone_test(jni_phone_two_threads PhoneThreads 60)
else()
  phone_test(jni_phone_two_threads PhoneThreads 10)
endif()

# The library as a phone drives it: drawn frames into a context that a
# test-only helper makes current (an EGL pbuffer on Mesa, no display), fingers
# and host messages from a second thread, pause and resume, a stop and a
# second start that reads back the first one's preference file. Its last
# frame is compared with the window program's picture of the same seed and time.
if(HOLDOUT_WINDOW)
  add_library(phone_test_kit SHARED tests/phone/phone_test_kit.cpp tests/graphics/gles_context.cpp)
  target_link_libraries(phone_test_kit PRIVATE engine_graphics PkgConfig::EGL)
  target_include_directories(phone_test_kit SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
  set(phone_test_extra_sources tests/phone/PhoneTestKit.java)
  set(phone_dir ${CMAKE_BINARY_DIR}/phone)
  file(MAKE_DIRECTORY ${phone_dir})
  phone_test(jni_phone_lifecycle PhoneLifecycle ${phone_dir} ${phone_dir}/window.png)
  add_dependencies(holdout_jni phone_test_kit)
  set(phone_gl_env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2")
  add_test(NAME phone_window_picture COMMAND holdout-window --scene Boot --seed 1 --size 1280x720
    --seconds 2.05 --screenshot-at 2 --screenshot ${phone_dir}/window.png)
  set_tests_properties(phone_window_picture PROPERTIES FIXTURES_SETUP phone_window_picture
    ENVIRONMENT "${phone_gl_env}" TIMEOUT 300)
  set_tests_properties(jni_phone_lifecycle PROPERTIES FIXTURES_REQUIRED phone_window_picture
    ENVIRONMENT "${phone_gl_env}")
endif()

if(HOLDOUT_SANITIZE)
  # A sanitized library in a java process needs the sanitizer runtime loaded
  # before the JVM. The JVM handles its own SIGSEGV; leak checking at the exit
  # of a JVM crashes the checker, so leaks are left to the C++ JNI tests.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  foreach(t ${phone_tests})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "LD_PRELOAD=${asan_runtime}")
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "ASAN_OPTIONS=set:handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
  endforeach()
endif()
