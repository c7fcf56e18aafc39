#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TreeBookTable;

// A group of a tree book: its name and its parent, chosen from the book's
// group list. The root keeps its name and place. The tree control posts the
// group when the dialog is accepted.
class TfrmNewGroup : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNewGroup(TreeBookTable &book, QWidget *parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TreeBookTable &m_book;
    QLineEdit *m_name;
    QComboBox *m_parent;
};
