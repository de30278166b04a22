# The phone's shape: the game as a shared library that a Java program loads
# (JNI_OnLoad), starts on GameScene, steps and restarts. Only the JNI entry
# points are exported; the static libraries inside stay hidden.
add_library(holdout_jni SHARED app/jni_main.cpp)
target_link_libraries(holdout_jni PRIVATE holdout_app)
target_link_options(holdout_jni PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
set_target_properties(holdout_jni PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
if(NOT HOLDOUT_JVM_TESTS)
  return()
endif()
add_jar(phone_host_jar SOURCES tests/app/phone/Holdout.java tests/app/phone/PhoneHost.java
  tests/engine/host_jni/WireHost.java OUTPUT_NAME PhoneHost)
get_target_property(phone_host_jar_file phone_host_jar JAR_FILE)
add_dependencies(holdout_jni phone_host_jar)
add_test(NAME jni_phone_restart COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni
  -Djava.library.path=$<TARGET_FILE_DIR:holdout_jni> -cp ${phone_host_jar_file} PhoneHost)
# -Xcheck:jni and the JVM's own log report on stdout and go on: any report fails the test.
set_tests_properties(jni_phone_restart PROPERTIES TIMEOUT 300
  FAIL_REGULAR_EXPRESSION "WARNING|[[]warning[]]|FATAL|FAILED")
if(HOLDOUT_SANITIZE)
  # A sanitized library in a java process needs the sanitizer runtime loaded
  # before the JVM. The JVM handles its own SIGSEGV; leak checking at the exit
  # of a JVM crashes the checker, so leaks are left to the C++ JNI tests.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  set_property(TEST jni_phone_restart APPEND PROPERTY ENVIRONMENT "LD_PRELOAD=${asan_runtime}")
  set_property(TEST jni_phone_restart APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "ASAN_OPTIONS=set:handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
endif()
