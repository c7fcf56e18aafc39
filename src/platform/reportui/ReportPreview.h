#pragma once

#include "PreviewState.h"
#include "platform/report/RenderedReport.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class Report;
class PreviewPageView;

// The report's preview: pages as they print (drawn by ReportPainter, like the
// printer and PDF), navigation, zoom, find, print, page setup and export to
// PDF, XLSX and CSV. Modal, as the report windows wait for it to close.
//
//   RenderedReport pages = report.render();      // errors before the window
//   ReportPreview preview(&report, pages, title, parent);
//   preview.exec();
//
// With a report, page setup lays the report out again on the new sheet;
// without one it is not offered.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(Report *report, RenderedReport rendered, const QString &title, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Renders report and shows it modally. Warnings of the layout (a field the
    // dataset lacks) are shown first. Throws ReportError when the report cannot
    // be laid out: the caller says so, no empty preview opens.
    static void showReport(Report &report, const QString &title, QWidget *parent = nullptr);

    const RenderedReport &rendered() const { return m_rendered; }
    PreviewState &state() { return m_state; }

    // The window's commands, also reached through its tool bar.
    void goToPage(int page); // 0-based
    void setZoomPercent(int percent);
    void setZoomMode(PreviewState::ZoomMode mode);
    bool findText(const QString &text); // false (and a message) when not found
    void exportTo(const QString &format); // "pdf", "xlsx", "csv": asks the file
    // Where the export dialog opens next (afterwards: where the user saved last).
    static void setExportFolder(const QString &folder);
    void print();
    void pageSetup();

    // The scale the page is drawn at now (1.0 = 100 %).
    double currentScale() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi(bool canSetUpPage);
    void refresh();
    QString askExportFile(const QString &format);
    QPrinter &printer();

    Report *m_report;
    RenderedReport m_rendered;
    PreviewState m_state;
    std::unique_ptr<QPrinter> m_printer;
    QString m_title;

    PreviewPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QComboBox *m_zoom = nullptr;
    QLineEdit *m_find = nullptr;
    bool m_updating = false;
};
