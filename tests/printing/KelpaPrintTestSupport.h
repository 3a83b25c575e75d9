// The printing tests of the program: the program started as it starts
// without arguments (KelpaPrintTestEnvironment.cpp), its frame and its view.
#ifndef KELPA_TESTS_PRINTING_KELPAPRINTTESTSUPPORT_H
#define KELPA_TESTS_PRINTING_KELPAPRINTTESTSUPPORT_H

#include "tests/printing/PrintTestSupport.h"

class CKelpaView;

namespace printtest {

// The view of the frame that the program's start-up made.
CKelpaView* MainView();

}  // namespace printtest

#endif
