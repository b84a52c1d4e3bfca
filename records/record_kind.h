#pragma once
// The two record kinds of the main window's tabs: outpatient documents found
// by HN, inpatient documents found by AN.

enum class RecordKind { OPD, IPD };
