#pragma once

#include "platform/data/DataSet.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

// The shared data module: the lookups every window reads, opened at login
// and closed at disconnect, and the accounting settings row.
struct TMyUchetOptions;

class TDM : public QObject
{
    Q_OBJECT
public:
    // settings receives the accounting settings row at each UpdateVariables;
    // the lookups open on the named connection.
    TDM(TMyUchetOptions &settings, const QString &connectionName, QObject *parent = nullptr);

    DataSet cdsSkladLU, cdsSkladLU2, cdsSlocatLU, cdsKindDocLU, cdsPostavLU, cdsPokupLU, cdsCagentLU,
        cdsSotrudLU, cdsEdizmLU, cdsTovarLU, cdsTovarGrLU, cdsBarcode, cdsParamGrLU, cdsParamLU, cdsParam1LU,
        cdsParam2LU, cdsParam3LU, cdsParam4LU, cdsObektLU, cdsCentrzatLU, cdsFirmLU, cdsKindSpis, cdsKindRealiz,
        cdsKindCagent, cdsKindNdsLU, cdsOper, cdsUchInfo;

    // Every dataset of the module, in the order they are opened.
    QList<DataSet *> dataSets();

    // Orders the suppliers, customers and counterparties lookups by "ID" or
    // "NAME" (anything else is taken as "ID"); reopens them when open.
    void setSorting(const QString &postav, const QString &pokup, const QString &cagent);

    // The login's loading steps: index, text and the lookups it opens.
    struct LoadingStep
    {
        int index;
        QString text;
        QList<DataSet *> dataSets;
    };
    QList<LoadingStep> loadingSteps();
    // Lookups of another module that open at one of the steps (the users at 10).
    void addToLoadingStep(int index, const QList<DataSet *> &dataSets);

    // Opens every lookup on the session's connection, step by step; progress(index, text)
    // before each step.
    void openAll(const std::function<void(int, const QString &)> &progress = {});
    void closeAll();

    // Copies the UCHINFO row (and the parameter group names) into the settings.
    void UpdateVariables();

private:
    TMyUchetOptions &m_settings;
    QString m_connectionName;
    QHash<int, QList<DataSet *>> m_addedToSteps;
};
