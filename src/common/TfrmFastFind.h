#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;

// "Быстрый поиск": up to three titled edits, as many as the caller asks for;
// "Поиск" accepts, "Отмена" rejects.
class TfrmFastFind : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFastFind(QWidget *parent = nullptr);

    // One edit per title (at most three); the first gets the focus.
    void setTitles(const QStringList &titles);
    QString text(int row = 0) const;
    void setText(int row, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_labels[3];
    QLineEdit *m_edits[3];
    int m_rows = 1;
};
