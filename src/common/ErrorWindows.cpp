/*
 * Picks the window by the error's dynamic type and runs it modally: DatabaseError goes to
 * TfrmErrorDB, any other error to TfrmErrorMes with its ProgramErrorText.
 */
#include "ErrorWindows.h"

#include "ErrorExplanation.h"
#include "TfrmErrorDB.h"
#include "TfrmErrorMes.h"
#include "platform/data/DatabaseError.h"

void ShowErrorWindow(const std::exception &error, QWidget *parent)
{
    // Any class derived from DatabaseError also takes this branch.
    if (dynamic_cast<const DatabaseError *>(&error)) {
        TfrmErrorDB window(parent);
        window.ExplainDatasetError(error);
        window.exec();
        return;
    }
    TfrmErrorMes window(parent);
    window.setErrorText(ProgramErrorText(error));
    window.exec();
}

void ShowReconcileError(const QString &serverText, QWidget *parent)
{
    TfrmErrorDB window(parent);
    window.ExplainServerError(serverText);
    window.exec();
}
