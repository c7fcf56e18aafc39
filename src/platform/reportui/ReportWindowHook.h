#pragma once

class QWidget;

// Called with every preview and designer window once it is built: the
// programs install the interface language's translation here (this layer
// knows no language files). None by default.
using ReportWindowHook = void (*)(QWidget *window);
void setReportWindowHook(ReportWindowHook hook);
void applyReportWindowHook(QWidget *window);
