#pragma once

#include <QString>
#include <QVector>

// A printed form of a document: its menu caption and its template.
struct PrintForm
{
    QString caption;      // empty for a kind that prints one form directly
    QString templateName; // "RepDocTorg12": the file is Reports/<name>.fr3
    bool choosesSalesPrice = false; // asks which sales price the lines show first
};

// What "Печать" offers for a kind: a menu of forms, or one form printed at
// once (direct). The seller prints sales on its own simplified form.
struct DocumentPrintMenu
{
    bool direct = false;
    QVector<PrintForm> forms;

    static DocumentPrintMenu decide(int kind, bool seller);
};
