// Resource and command ids of the framework tests' own resource script
// (TestResources.rc), the resources a small program of the class library
// would have.
#ifndef KELPA_TESTS_SUPPORT_TESTRESOURCE_H
#define KELPA_TESTS_SUPPORT_TESTRESOURCE_H

#define IDD_TESTDIALOG 100
#define IDR_MAINFRAME 128
#define IDR_TESTDOCTYPE 129

#define IDC_TESTNAME 1000
#define IDC_TESTCOUNT 1001

// Commands of the test menu, by who handles them in the tests' frame.
#define ID_TEST_VIEW 32801
#define ID_TEST_NOBODY 32802
#define ID_TEST_DOCUMENT 32803

#endif
