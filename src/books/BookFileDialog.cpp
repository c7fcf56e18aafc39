#include "BookFileDialog.h"

#include "common/Language.h"
#include "common/TfrmSelFields.h"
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

BookFileDialog::BookFileDialog(Direction direction, QWidget *parent)
    : QDialog(parent)
    , m_direction(direction)
{
    const bool exporting = direction == Direction::Export;
    setObjectName(exporting ? QStringLiteral("frmExport") : QStringLiteral("frmImport"));
    setWindowTitle(exporting ? QStringLiteral("Экспорт") : QStringLiteral("Импорт"));

    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("edFile"));
    auto *browseButton = new QPushButton(QStringLiteral("..."), this);
    browseButton->setObjectName(QStringLiteral("btnFile"));
    browseButton->setFixedWidth(32);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browseButton);
    m_separator = new QLineEdit(QStringLiteral(";"), this);
    m_separator->setObjectName(QStringLiteral("edSeparator"));
    m_separator->setMaxLength(1);
    m_separator->setFixedWidth(40);
    auto *fieldsButton = new QPushButton(QStringLiteral("Выбрать поля..."), this);
    fieldsButton->setObjectName(QStringLiteral("btnFields"));
    m_chosenText = new QPlainTextEdit(this);
    m_chosenText->setObjectName(QStringLiteral("mmFields"));
    m_chosenText->setReadOnly(true);

    auto *form = new QFormLayout;
    form->addRow(exporting ? QStringLiteral("Выходной файл") : QStringLiteral("Файл-источник"), fileRow);
    form->addRow(QStringLiteral("Разделитель"), m_separator);
    form->addRow(fieldsButton);
    form->addRow(m_chosenText);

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

    connect(browseButton, &QPushButton::clicked, this, &BookFileDialog::browse);
    connect(fieldsButton, &QPushButton::clicked, this, &BookFileDialog::chooseFields);
    connect(run, &QPushButton::clicked, this, &BookFileDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(QStringLiteral("_books_export_import.htm"), this); });
    resize(520, 360);
    TranslateForm(this);
}

void BookFileDialog::setFields(const QStringList &fields)
{
    m_fields = fields;
    m_chosen = fields;
    showChosen();
}

void BookFileDialog::setFileName(const QString &path)
{
    m_file->setText(path);
}

QString BookFileDialog::fileName() const
{
    return m_file->text().trimmed();
}

QChar BookFileDialog::separator() const
{
    return m_separator->text().isEmpty() ? QChar() : m_separator->text().at(0);
}

void BookFileDialog::showChosen()
{
    QString text;
    for (const QString &name : std::as_const(m_chosen))
        text += name + QStringLiteral("; ");
    m_chosenText->setPlainText(text);
}

void BookFileDialog::browse()
{
    const QString filter = QStringLiteral("csv (*.csv);;txt (*.txt)");
    const QString path = m_direction == Direction::Export
                             ? QFileDialog::getSaveFileName(this, windowTitle(), fileName(), filter)
                             : QFileDialog::getOpenFileName(this, windowTitle(), fileName(), filter);
    if (!path.isEmpty())
        m_file->setText(path);
}

void BookFileDialog::chooseFields()
{
    TfrmSelFields dialog(this);
    dialog.setFields(m_fields, m_chosen);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_chosen = dialog.chosenFields();
    showChosen();
}

QString BookFileDialog::refusal() const
{
    const bool exporting = m_direction == Direction::Export;
    if (fileName().isEmpty())
        return exporting ? QStringLiteral("Введите имя файла для экспорта") : QStringLiteral("Введите имя файла для импорта");
    if (!exporting && !QFileInfo::exists(fileName()))
        return QStringLiteral("Файл ") + fileName() + QStringLiteral(" не найден.");
    const QChar sep = separator();
    if (sep.isNull() || sep == QLatin1Char('"') || sep == QLatin1Char('\r') || sep == QLatin1Char('\n'))
        return QStringLiteral("Разделитель - один символ, кроме кавычки.");
    if (m_chosen.isEmpty())
        return QStringLiteral("Выберите поля.");
    return QString();
}

void BookFileDialog::accept()
{
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        MessageBoxApp(refused, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    if (m_direction == Direction::Export && QFileInfo::exists(fileName())
        && MessageBoxApp(QStringLiteral("Файл ") + fileName() + QStringLiteral(" существует. Перезаписать его?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
               != QMessageBox::Yes)
        return;
    QDialog::accept();
}
