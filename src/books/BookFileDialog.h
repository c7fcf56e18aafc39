#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

// The dialog of a book's export or import: the file (a tree book's two files:
// groups and records), the separator and the fields of each file (chosen in
// TfrmSelFields, in their order). Accepts only a usable choice; the caller
// then does the work.
class BookFileDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Direction { Export, Import };
    // One file, or with twoFiles the groups' (part 0) and the records' (part 1).
    BookFileDialog(Direction direction, bool twoFiles, QWidget *parent = nullptr);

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
};
