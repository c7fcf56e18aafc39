/*
 * Builds and checks the dialog of a text-file export or import with one or more files. The
 * constructor gives each FilePart its own controls: a file edit with a browse button, a
 * field-choice button and a read-only list of chosen fields. These are kept in m_parts by index,
 * and one separator edit follows the first file's row. The caller fills each part's fields with
 * setFields before showing; browse and chooseFields change a part's path and chosen fields, and
 * showChosen redraws the list. accept closes only after refusal finds nothing and, on export,
 * every existing file has been confirmed for overwriting.
 */
#include "ExchangeFileDialog.h"

#include "Language.h"
#include "TfrmSelFields.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ExchangeFileDialog::ExchangeFileDialog(const QString &name, Direction direction, const QList<FilePart> &files, QWidget *parent)
    : QDialog(parent)
    , m_direction(direction)
{
    const bool exporting = direction == Direction::Export;
    setObjectName(name);
    setWindowTitle(exporting ? QStringLiteral("Экспорт") : QStringLiteral("Импорт"));

    const QString file = exporting ? QStringLiteral("Выходной файл") : QStringLiteral("Файл-источник");
    QStringList captions;
    QStringList suffixes;
    for (const FilePart &part : files) {
        // A part with empty contents gets the bare caption; contents "группы" on export gives
        // "Выходной файл - группы".
        captions << (part.contents.isEmpty() ? file : file + QStringLiteral(" - ") + part.contents);
        suffixes << part.suffix;
    }
    auto *form = new QFormLayout;
    // Starts as ";" and holds at most one character, which separator() returns.
    m_separator = new QLineEdit(QStringLiteral(";"), this);
    m_separator->setObjectName(QStringLiteral("edSeparator"));
    m_separator->setMaxLength(1);
    m_separator->setFixedWidth(40);
    for (int part = 0; part < captions.size(); ++part) {
        PartControls controls;
        controls.file = new QLineEdit(this);
        // The suffix tells the parts' controls apart by name, as edFile<suffix>, btnFile<suffix>
        // and so on.
        controls.file->setObjectName(QStringLiteral("edFile") + suffixes.at(part));
        auto *browseButton = new QPushButton(QStringLiteral("..."), this);
        browseButton->setObjectName(QStringLiteral("btnFile") + suffixes.at(part));
        browseButton->setFixedWidth(32);
        // part is captured by value, so each button acts on its own file even after the loop has
        // moved on.
        connect(browseButton, &QPushButton::clicked, this, [this, part]() { browse(part); });
        auto *fileRow = new QHBoxLayout;
        fileRow->addWidget(controls.file, 1);
        fileRow->addWidget(browseButton);
        auto *fieldsButton = new QPushButton(QStringLiteral("Выбрать поля..."), this);
        fieldsButton->setObjectName(QStringLiteral("btnFields") + suffixes.at(part));
        connect(fieldsButton, &QPushButton::clicked, this, [this, part]() { chooseFields(part); });
        controls.chosenText = new QPlainTextEdit(this);
        controls.chosenText->setObjectName(QStringLiteral("mmFields") + suffixes.at(part));
        controls.chosenText->setReadOnly(true);
        form->addRow(captions.at(part), fileRow);
        // The separator row is added once, after the first file's row only.
        if (part == 0)
            form->addRow(QStringLiteral("Разделитель"), m_separator);
        form->addRow(fieldsButton);
        form->addRow(controls.chosenText);
        m_parts << controls;
    }

    auto *run = new QPushButton(exporting ? QStringLiteral("Экспорт") : QStringLiteral("Импорт"), this);
    run->setObjectName(QStringLiteral("btnOk"));
    run->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("btnHelp"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);

    connect(run, &QPushButton::clicked, this, &ExchangeFileDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(m_helpTopic, this); });
    // A dialog with more than one file starts taller to fit the extra controls.
    resize(520, files.size() > 1 ? 520 : 360);
    // Translated after every control exists, under the objectName passed in as name.
    TranslateForm(this);
}

void ExchangeFileDialog::setFields(const QStringList &fields, int part)
{
    // Both lists are replaced, so the choice restarts as all fields in their order and an earlier
    // choice is lost; part must be below partCount().
    m_parts[part].fields = fields;
    m_parts[part].chosen = fields;
    showChosen(part);
}

void ExchangeFileDialog::setFileName(const QString &path, int part)
{
    m_parts.at(part).file->setText(path);
}

QString ExchangeFileDialog::fileName(int part) const
{
    // Trimmed, so a name made only of blanks counts as empty in refusal.
    return m_parts.at(part).file->text().trimmed();
}

QChar ExchangeFileDialog::separator() const
{
    // An empty edit gives a null QChar, which refusal rejects.
    return m_separator->text().isEmpty() ? QChar() : m_separator->text().at(0);
}

void ExchangeFileDialog::showChosen(int part)
{
    QString text;
    // Each name is followed by "; ", the last one too: {"A", "B"} shows "A; B; ".
    for (const QString &name : std::as_const(m_parts.at(part).chosen))
        text += name + QStringLiteral("; ");
    m_parts.at(part).chosenText->setPlainText(text);
}

void ExchangeFileDialog::browse(int part)
{
    const QString filter = QStringLiteral("csv (*.csv);;txt (*.txt)");
    // Export asks for a path to save to, import for a file to open; the current text is the
    // starting path.
    const QString path = m_direction == Direction::Export
                             ? QFileDialog::getSaveFileName(this, windowTitle(), fileName(part), filter)
                             : QFileDialog::getOpenFileName(this, windowTitle(), fileName(part), filter);
    // A cancelled file dialog returns an empty path, which leaves the edit as it was.
    if (!path.isEmpty())
        m_parts.at(part).file->setText(path);
}

void ExchangeFileDialog::chooseFields(int part)
{
    // The picker starts from all fields and the current choice; if it is not accepted, the old
    // choice stays.
    TfrmSelFields dialog(this);
    dialog.setFields(m_parts.at(part).fields, m_parts.at(part).chosen);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_parts[part].chosen = dialog.chosenFields();
    showChosen(part);
}

QString ExchangeFileDialog::refusal() const
{
    const bool exporting = m_direction == Direction::Export;
    // More than one file switches the message to the plural wording.
    const bool two = m_parts.size() > 1;
    // The first empty name ends the checks with one message for the whole dialog, whichever part
    // it belongs to.
    for (int part = 0; part < partCount(); ++part) {
        if (!fileName(part).isEmpty())
            continue;
        if (two)
            return exporting ? QStringLiteral("Введите имена файлов для экспорта") : QStringLiteral("Введите имена файлов для импорта");
        return exporting ? QStringLiteral("Введите имя файла для экспорта") : QStringLiteral("Введите имя файла для импорта");
    }
    // Only an import needs its files to exist; on export, existing files are handled in accept by
    // asking to overwrite.
    for (int part = 0; part < partCount(); ++part)
        if (!exporting && !QFileInfo::exists(fileName(part)))
            return QStringLiteral("Файл ") + fileName(part) + QStringLiteral(" не найден.");
    const QChar sep = separator();
    // An empty edit (null), a double quote, a carriage return or a line feed is refused as a
    // separator.
    if (sep.isNull() || sep == QLatin1Char('"') || sep == QLatin1Char('\r') || sep == QLatin1Char('\n'))
        return QStringLiteral("Разделитель - один символ, кроме кавычки.");
    // Every part needs at least one chosen field.
    for (const PartControls &part : m_parts)
        if (part.chosen.isEmpty())
            return QStringLiteral("Выберите поля.");
    // An empty string means the choice can be used.
    return QString();
}

void ExchangeFileDialog::accept()
{
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        // The dialog stays open so the user can correct the choice.
        MessageBoxApp(refused, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    if (m_direction == Direction::Export) {
        // Each existing output file is confirmed in turn; No, which is the default button, or any
        // answer other than Yes keeps the dialog open.
        for (int part = 0; part < partCount(); ++part) {
            if (QFileInfo::exists(fileName(part))
                && MessageBoxApp(QStringLiteral("Файл ") + fileName(part) + QStringLiteral(" существует. Перезаписать его?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
                       != QMessageBox::Yes)
                return;
        }
    }
    // Reached only when nothing was refused and every overwrite was confirmed.
    QDialog::accept();
}
