#pragma once

#include "ReportDesignModel.h"
#include "platform/report/Report.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QFontComboBox;
class QGraphicsScene;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class DesignBandItem;

// The template designer: the bands of each page one under another, with the
// objects on them, moved and resized with the mouse (millimetres); a band
// list with the band's settings, a property panel for the selected object,
// the attached datasets' fields and the report variables for insertion; add
// and delete objects and bands, undo and redo, preview with the data the
// program attached, save.
//
// The designer works on a copy of the report's template; saving writes the
// file given as savePath (ReportTemplateFile::save: the old file stays whole
// when writing fails) and hands the saved template back to the report.
class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    ReportDesigner(Report &report, const QString &savePath, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    ReportDesignModel &model() { return m_model; }
    QString savePath() const { return m_savePath; }

    // The selection: an object by name, or a band (no object).
    QString selectedObject() const { return m_selectedObject; }
    void selectObject(const QString &name);
    void selectBand(int page, int band);
    int selectedPage() const { return m_page; }
    int selectedBand() const { return m_band; }

    // The window's commands, also reached through its tool bar.
    QString addObject(ReportObjectType type); // into the selected band
    void deleteSelected();
    bool save();  // false (and a message) when the file cannot be written
    void preview();
    // Puts text at the cursor of the selected text object's text.
    bool insertIntoText(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildBandPanel();
    QWidget *buildObjectPanel();
    QWidget *buildDataPanel();
    void fillDataTree();
    void rebuildScene();
    void scheduleRebuild();
    void loadBandPanel();
    void loadObjectPanel();
    void applyObjectPanel(const QString &what);
    void applyBandPanel(const QString &what);
    void updateTitle();
    bool confirmClose();
    void setZoom(double percent);

    Report &m_report;
    QString m_savePath;
    QString m_titleBase; // the caption in the interface language
    ReportDesignModel m_model;
    QString m_selectedObject;
    int m_page = 0;
    int m_band = -1;
    bool m_loading = false;
    bool m_rebuildPending = false;
    double m_zoom = 1.5;

    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QListWidget *m_bands = nullptr;
    QTreeWidget *m_data = nullptr;
    QLabel *m_status = nullptr;

    // band panel
    QGroupBox *m_bandBox = nullptr;
    QLineEdit *m_bandName = nullptr;
    QDoubleSpinBox *m_bandHeight = nullptr;
    QComboBox *m_bandDataSet = nullptr;
    QLineEdit *m_bandCondition = nullptr;
    QSpinBox *m_bandAcross = nullptr;
    QCheckBox *m_bandVisible = nullptr;

    // object panel
    QGroupBox *m_objectBox = nullptr;
    QLabel *m_objectKind = nullptr;
    QLineEdit *m_name = nullptr;
    QDoubleSpinBox *m_x = nullptr, *m_y = nullptr, *m_width = nullptr, *m_height = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QComboBox *m_format = nullptr;
    QFontComboBox *m_fontFamily = nullptr;
    QDoubleSpinBox *m_fontSize = nullptr;
    QCheckBox *m_bold = nullptr, *m_italic = nullptr, *m_underline = nullptr;
    QComboBox *m_hAlign = nullptr, *m_vAlign = nullptr, *m_stretch = nullptr;
    QCheckBox *m_wordWrap = nullptr, *m_visible = nullptr;
    QCheckBox *m_frameL = nullptr, *m_frameT = nullptr, *m_frameR = nullptr, *m_frameB = nullptr;
    QDoubleSpinBox *m_frameWidth = nullptr, *m_lineWidth = nullptr;
    QComboBox *m_barcode = nullptr;
    QCheckBox *m_showText = nullptr;
    QLineEdit *m_file = nullptr;
};
