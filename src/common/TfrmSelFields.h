#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "Выберите поля": the fields to export or import, picked from the available
// ones; the order of the chosen list is the order of the values in a line.
class TfrmSelFields : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelFields(QWidget *parent = nullptr);

    // All fields of the data, and the ones chosen (in their order).
    void setFields(const QStringList &available, const QStringList &chosen);
    QStringList chosenFields() const;

private:
    void choose(bool all);
    void drop(bool all);
    void move(int by);
    void updateButtons();

    QStringList m_all;
    QListWidget *m_available;
    QListWidget *m_chosen;
};
