#pragma once

#include <QList>
#include <QString>

// The reports of the manager workstation with their rights numbers (the
// REPORT_ID of the user's report rights), main window actions, window
// classes, titles (a language message, or the default text), templates and
// help topics.
struct ReportInfo
{
    int number;
    const char *action;       // objectName of the main window's action
    const char *windowClass;
    const char *titleKey;
    const char *defaultTitle;
    const char *templateName; // base name, ".fr3" added
    const char *helpTopic;

    QString title() const;
    QString templateFile() const;
};

// A template the designer offers: the caption in its list and the file.
struct DesignerTemplate
{
    const char *caption;
    const char *file;
};

namespace ReportCatalog {

const QList<ReportInfo> &reports();
const ReportInfo *find(int number);
const ReportInfo *findByAction(const QString &actionName);

// The designer's lists, tab "Документы" and tab "Отчеты", in their order.
const QList<DesignerTemplate> &documentTemplates();
const QList<DesignerTemplate> &reportTemplates();

} // namespace ReportCatalog
