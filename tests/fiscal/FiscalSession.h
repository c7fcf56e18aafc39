/*
 * Builds a test session on SampleSession that may insert, edit and delete documents of kinds 1
 * through 31. It prints through a register folder that is a new temporary directory, so each
 * instance starts with no emulator state and an empty journal. The helpers read back what the
 * register wrote: journal records filtered by type, and the CHECK_PRINTED mark from the database.
 * They also open a DocumentEditor that the caller then owns.
 */
#pragma once

#include "SampleSession.h"
#include "documents/DocumentEditor.h"
#include "fiscal/ElectronicJournal.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

// The sample session with every kind of document allowed and a register
// folder of its own: the emulator's state and journal start empty.
class FiscalSession : public SampleSession
{
public:
    FiscalSession()
    {
        for (int kind = 1; kind <= 31; ++kind)
            TDOSTUP.KindsAny << kind;
        TDOSTUP.KindsInsert = TDOSTUP.KindsEdit = TDOSTUP.KindsDelete = TDOSTUP.KindsAny;
        TMyApplicationOptions.FR_Type = 1;
        TMyApplicationOptions.FR_PaperWidth = 36;
        TMyApplicationOptions.FR_TovarNameStrCount = 2;
        TMyApplicationOptions.FR_ProhibRepCheck = false;
        TMyApplicationOptions.FR_AfterPrintCheck_SaveNClose = false;
    }

    QString registerFolder() const { return m_register.path(); }
    // A new ElectronicJournal is built on each call, so records always reads the folder as it is
    // now.
    ElectronicJournal journal() const { return ElectronicJournal(m_register.path()); }

    QList<QJsonObject> records(const char *type) const
    {
        QList<QJsonObject> result;
        for (const QJsonObject &record : journal().records())
            if (record.value(QLatin1String("type")).toString() == QLatin1String(type))
                result << record;
        return result;
    }

    QString checkPrinted(int docId) const
    {
        // The value is trimmed, so callers compare it with the one-letter strings T and F.
        return scalar(QStringLiteral("SELECT CHECK_PRINTED FROM DOCS WHERE ID=%1").arg(docId)).toString().trimmed();
    }

    std::unique_ptr<DocumentEditor> openEditor(int docId)
    {
        auto editor = std::make_unique<DocumentEditor>(*this, docId, false, false);
        editor->open();
        return editor;
    }

private:
    QTemporaryDir m_register;
};
