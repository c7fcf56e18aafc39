#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

// The dialog of an export or import of text files: each file with its name
// and its fields (chosen in TfrmSelFields, in their order), and the separator.
// Accepts only a usable choice; the caller then does the work.
class ExchangeFileDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Direction { Export, Import };
    // What a file holds ("группы", "заголовки документов"; empty for the only
    // file) and the suffix of its controls' names (edFile<suffix>).
    struct FilePart
    {
        QString contents;
        QString suffix;
    };
    // name: the dialog's objectName, under which it is translated.
    ExchangeFileDialog(const QString &name, Direction direction, const QList<FilePart> &files, QWidget *parent = nullptr);
    void setHelpTopic(const QString &topic) { m_helpTopic = topic; }

    int partCount() const { return int(m_parts.size()); }
    // All fields of a file's rows; all of them start chosen, in this order.
    void setFields(const QStringList &fields, int part = 0);
    QStringList chosenFields(int part = 0) const { return m_parts.at(part).chosen; }
    void setFileName(const QString &path, int part = 0);
    QString fileName(int part = 0) const;
    QChar separator() const;

    // What is wrong with the choice; empty when it can be used.
    QString refusal() const;

public slots:
    void accept() override;

private:
    struct PartControls
    {
        QStringList fields;
        QStringList chosen;
        QLineEdit *file = nullptr;
        QPlainTextEdit *chosenText = nullptr;
    };
    void browse(int part);
    void chooseFields(int part);
    void showChosen(int part);

    Direction m_direction;
    QList<PartControls> m_parts;
    QLineEdit *m_separator;
    QString m_helpTopic = QStringLiteral("_books_export_import.htm");
};
