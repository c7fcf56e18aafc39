#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

// "Выберите период": a first and a last date. Both start at today; the
// dates are taken as given (a range that starts after its end lists nothing).
class TfrmChoosePer : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChoosePer(QWidget *parent = nullptr);

    void setRange(const QDate &from, const QDate &to);
    QDate from() const;
    QDate to() const;

private:
    QDateEdit *m_from;
    QDateEdit *m_to;
};
