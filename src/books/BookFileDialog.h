#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog of a book's export or import: the file, the separator and the
// fields (chosen in TfrmSelFields, in their order). Accepts only a usable
// choice; the caller then does the work.
class BookFileDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Direction { Export, Import };
    BookFileDialog(Direction direction, QWidget *parent = nullptr);

    // All fields of the book; all of them start chosen, in this order.
    void setFields(const QStringList &fields);
    QStringList chosenFields() const { return m_chosen; }
    void setFileName(const QString &path);
    QString fileName() const;
    QChar separator() const;

    // What is wrong with the choice; empty when it can be used.
    QString refusal() const;

public slots:
    void accept() override;

private:
    void browse();
    void chooseFields();
    void showChosen();

    Direction m_direction;
    QStringList m_fields;
    QStringList m_chosen;
    QLineEdit *m_file;
    QLineEdit *m_separator;
    QPlainTextEdit *m_chosenText;
};
