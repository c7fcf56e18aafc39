/*
 * Chooses the dialog's name and file parts from the direction and the number of files, then passes
 * both to ExchangeFileDialog. A two-file dialog uses one name for export and import alike, and a
 * single-file dialog gets one part with an empty title and key.
 */
#include "BookFileDialog.h"

namespace {

QString dialogName(ExchangeFileDialog::Direction direction, bool twoFiles)
{
    if (twoFiles)
        return QStringLiteral("frmEximTT");
    return direction == ExchangeFileDialog::Direction::Export ? QStringLiteral("frmExport") : QStringLiteral("frmImport");
}

QList<ExchangeFileDialog::FilePart> fileParts(bool twoFiles)
{
    if (!twoFiles)
        return {{QString(), QString()}};
    return {{QStringLiteral("группы"), QStringLiteral("G")}, {QStringLiteral("записи"), QStringLiteral("R")}};
}

} // namespace

BookFileDialog::BookFileDialog(Direction direction, bool twoFiles, QWidget *parent)
    : ExchangeFileDialog(dialogName(direction, twoFiles), direction, fileParts(twoFiles), parent)
{
}
