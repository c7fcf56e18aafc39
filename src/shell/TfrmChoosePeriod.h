#pragma once

#include "platform/data/DataSet.h"

#include <QDialog>

class Session;
class DataSetModel;
class QTableView;

// Choosing the current working period among all periods.
class TfrmChoosePeriod : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChoosePeriod(Session &session, QWidget *parent = nullptr);

    DataSet &periods() { return m_periods; }
    QTableView *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

signals:
    // The work state's period changed (journals reload, the status bar follows).
    void periodChosen();

private:
    void choose();

    Session &m_session;
    DataSet m_periods;
    DataSetModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
};

// "--- ОТКРЫТ ---" for an open period ('*'), "<< ЗАКРЫТ >>" for a closed one ('#').
QString PeriodStatusName(const QString &act);
