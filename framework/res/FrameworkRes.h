// The ids of the framework's own strings in Framework.rc. They lie in a
// range of their own above every id a program or the class library's
// standard commands use, so that no module of the chain can hide one of
// them or be hidden by one.
#ifndef KELPA_FRAMEWORK_RES_FRAMEWORKRES_H
#define KELPA_FRAMEWORK_RES_FRAMEWORKRES_H

#define AFX_IDS_FRAMEWORK_FIRST 0xF200
#define AFX_IDS_FRAMEWORK_LAST 0xF2FF

// Prompts of message boxes; %1 and %2 are filled in by AfxFormatString1/2.
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF200  // %1 path, %2 reason
#define AFX_IDP_FAILED_TO_READ_DOC 0xF201  // %1 path, %2 reason
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF202  // %1 path, %2 reason
#define AFX_IDP_ASK_TO_SAVE 0xF203         // %1 document
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF204
#define AFX_IDP_NO_TEMPLATE_FOR_DOC 0xF205
#define AFX_IDP_FAILED_TO_CREATE_WINDOW 0xF206
#define AFX_IDP_NO_FILE_TO_PRINT 0xF207
#define AFX_IDP_PARSE_INT 0xF208
#define AFX_IDP_PARSE_REAL 0xF209
#define AFX_IDP_PARSE_INT_RANGE 0xF20A  // %1 lowest, %2 highest

// Printing.
#define AFX_IDP_NO_PRINTER 0xF210
#define AFX_IDP_NO_DEFAULT_PRINTER 0xF211
#define AFX_IDP_PRINTER_NOT_FOUND 0xF212  // %1 printer
#define AFX_IDP_FAILED_TO_START_PRINT 0xF213
#define AFX_IDP_PRINT_FAILED 0xF214
#define AFX_IDS_PRINT_DESTINATION 0xF215    // %1 file or printer
#define AFX_IDS_PRINT_SYSTEM_SILENT 0xF216  // %1 seconds

// Why a file could not be read or written.
#define AFX_IDS_NO_FILE_NAME 0xF220
#define AFX_IDS_FILE_NOT_FOUND 0xF221
#define AFX_IDS_LINK_TARGET_NOT_FOUND 0xF222
#define AFX_IDS_NO_READ_PERMISSION 0xF223
#define AFX_IDS_CANNOT_READ 0xF224
#define AFX_IDS_FOLDER_IS_NO_FILE 0xF225
#define AFX_IDS_NOT_A_REGULAR_FILE 0xF226
#define AFX_IDS_SAVE_FOLDER_NOT_FOUND 0xF227
#define AFX_IDS_SAVE_FOLDER_IS_NO_FOLDER 0xF228
#define AFX_IDS_NO_FOLDER_WRITE_PERMISSION 0xF229
#define AFX_IDS_CANNOT_CREATE 0xF22A
#define AFX_IDS_FOLDER_OF_SAME_NAME 0xF22B
#define AFX_IDS_NO_WRITE_PERMISSION 0xF22C
#define AFX_IDS_CANNOT_WRITE 0xF22D
#define AFX_IDS_CANNOT_SAVE 0xF22E
#define AFX_IDS_UNSAFE_LINK 0xF22F
#define AFX_IDS_NOT_DURABLE 0xF232

// The per-user profile, told on standard error and once in a box.
#define AFX_IDS_PROFILE_NOT_READ 0xF230     // %1 path, %2 reason
#define AFX_IDS_PROFILE_NOT_SAVED 0xF231    // %1 path, %2 reason
#define AFX_IDS_PROFILE_SET_ASIDE 0xF233    // %1 path, %2 kept as, %3 reason
#define AFX_IDS_PROFILE_SAVED_LATER 0xF234  // %1 path, %2 reason
#define AFX_IDS_PROFILE_TOO_LARGE 0xF235
#define AFX_IDS_PROFILE_NOT_TEXT 0xF236
#define AFX_IDS_PROFILE_LOCKED 0xF237          // %1 folder, %2 holder
#define AFX_IDS_PROFILE_LOCKED_UNKNOWN 0xF238  // %1 folder
#define AFX_IDS_PROFILE_LOCK_HOLDER 0xF239     // %1 process, %2 its program
#define AFX_IDS_PROFILE_LOCK_PROCESS 0xF23A    // %1 process
#define AFX_IDS_PROFILE_NOT_SET_ASIDE 0xF23B

// Names and titles.
#define AFX_IDS_UNTITLED 0xF240
#define AFX_IDS_OPENFILE 0xF241
#define AFX_IDS_SAVEFILE 0xF242
#define AFX_IDS_PRINT_TITLE 0xF243
#define AFX_IDS_PRINT_SETUP_TITLE 0xF244

// The printer set-up dialog.
#define AFX_IDS_SETUP_PRINTER 0xF260
#define AFX_IDS_SETUP_PRINTER_NAME 0xF261
#define AFX_IDS_SETUP_PDF_FILE 0xF262
#define AFX_IDS_SETUP_PAPER 0xF263
#define AFX_IDS_SETUP_PAPER_SIZE 0xF264
#define AFX_IDS_SETUP_ORIENTATION 0xF265
#define AFX_IDS_SETUP_PORTRAIT 0xF266
#define AFX_IDS_SETUP_LANDSCAPE 0xF267
#define AFX_IDS_SETUP_OK 0xF268
#define AFX_IDS_SETUP_CANCEL 0xF269
// The print dialog's list of pages, which Qt's translation lacks.
#define AFX_IDS_PRINT_PAGES 0xF26A

// The print preview's bar and page indicator.
#define AFX_IDS_PREVIEWBAR_PRINT 0xF250
#define AFX_IDS_PREVIEWBAR_NEXT 0xF251
#define AFX_IDS_PREVIEWBAR_PREV 0xF252
#define AFX_IDS_PREVIEWBAR_TWOPAGE 0xF253
#define AFX_IDS_PREVIEWBAR_ONEPAGE 0xF254
#define AFX_IDS_PREVIEWBAR_ZOOMIN 0xF255
#define AFX_IDS_PREVIEWBAR_ZOOMOUT 0xF256
#define AFX_IDS_PREVIEWBAR_CLOSE 0xF257
#define AFX_IDS_PREVIEW_PAGE 0xF258   // %1 page
#define AFX_IDS_PREVIEW_PAGES 0xF259  // %1 first page, %2 second

#endif
