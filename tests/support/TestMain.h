#pragma once
// The tests of a folder share one program: each test file's QTEST_MAIN,
// QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN adds its test under its class's
// name, and the program runs the test its first argument names
// ("tests_dialogs tst_GameDialogs -v2"), as the test's own program would.
#include <QTest>

namespace TestMain {

using Entry = int (*)(int argc, char** argv);
// Adds a test to the program; the value only lets a file-scope constant
// hold the call.
int Add(const char* name, Entry entry);

} // namespace TestMain

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN

#define VANTOR_TEST_ENTRY(TestObject, ...)                                                                   \
    [[maybe_unused]] static const int vantorTestEntry_##TestObject =                                         \
        ::TestMain::Add(#TestObject, [](int argc, char** argv) -> int {                                      \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                               \
            __VA_ARGS__                                                                                      \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            return QTest::qExec(&tc, argc, argv);                                                            \
        });

#define QTEST_MAIN(TestObject) VANTOR_TEST_ENTRY(TestObject, QTEST_MAIN_SETUP())
#define QTEST_GUILESS_MAIN(TestObject) VANTOR_TEST_ENTRY(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define QTEST_APPLESS_MAIN(TestObject) VANTOR_TEST_ENTRY(TestObject)
