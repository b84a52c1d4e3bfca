#pragma once
// Demo documents drawn like scanned paper forms: the hospital's heading, the
// document type as title, the patient's name, HN, visit or admission number
// and date, a few filled-in lines and a page footer.

#include <QByteArray>
#include <QString>

struct ScanForm {
    QString documentType; // Thai name of the document type
    QString patientName;
    QString hn;
    QString keyLabel; // "VN" or "AN"
    QString keyValue;
    QString date; // already formatted; empty when the row has none
    int pages = 1;
};

// The form as a PDF of form.pages A4 pages. Needs a QGuiApplication.
QByteArray drawScanForm(const ScanForm &form);
