#pragma once

#include "DocumentSearch.h"

#include <QWidget>

class Session;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The conditions of the document search, each behind a check box that
// enables its input. The ticks last; the inputs start anew at every reset().
class TFramePoiskParams : public QWidget
{
    Q_OBJECT
public:
    explicit TFramePoiskParams(Session &session, QWidget *parent = nullptr);

    // Fills the kinds (the first chosen), clears the texts, today as the date.
    void reset();
    // The ticked conditions as typed; where to search is the caller's.
    DocumentSearch conditions() const;

private:
    void addRow(const char *checkName, const QString &caption, QWidget *input);
    void enableInputs();

    Session &m_session;
    QList<QPair<QCheckBox *, QWidget *>> m_rows;
    QCheckBox *m_kindOn, *m_dateOn, *m_numberOn, *m_sumOn, *m_commentOn, *m_cagentOn, *m_phoneOn;
    QComboBox *m_kind;
    QDateEdit *m_date;
    QLineEdit *m_number, *m_sum, *m_comment, *m_cagent, *m_phone;
    QCheckBox *m_wholeComment;
};
