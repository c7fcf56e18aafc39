#pragma once

#include "DocumentEditor.h"
#include "DocumentPrintForms.h"
#include "DocumentWindowRules.h"
#include "common/ColumnSet.h"
#include "shell/TfrmRM_mdiform.h"

#include <QPointer>

class FieldBinding;
class LayoutStore;
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class DocumentDesk;
class QStackedWidget;
class QTableView;
class QToolBar;
class QWidget;

// The window of one document: header fields laid out by kind, the goods lines
// (and components of assemblies), the sales totals, saving and closing. The
// decisions are the editor's (DocumentEditor); the window shows and asks.
class TfrmDocument : public TfrmRM_mdiform
{
    Q_OBJECT

public:
    // The desk (none: a window on its own) hears when the window closes and
    // opens the documents made from this one.
    TfrmDocument(Session &session, int docId, bool isNew, bool filledOnServer, DocumentDesk *desk = nullptr,
                 QWidget *parent = nullptr);
    ~TfrmDocument() override;

    DocumentEditor &editor() { return *m_editor; }
    int docId() const { return m_editor->docId(); }

    // Reads the document and lays the window out; false when it cannot be read
    // (the reason was shown).
    bool load();

    // The line dialog the line commands open; the default is a small goods choice.
    void setLineDialog(DocumentEditor::LineDialog dialog);

    // The "Создать" button's menu (derived documents).
    QMenu *makeDocMenu() const { return m_makeMenu; }
    // The "Печать" button's forms: a menu, or one form printed on the click.
    QMenu *printMenu() const { return m_printMenu; }
    const DocumentPrintMenu &printForms() const { return m_printForms; }
    // Prints the open document on the form (after the sales price for forms that ask it).
    void printForm(const PrintForm &form);

    // Runs the close question; true when the window may close.
    bool closeQuery();

    // "Печатать чек" acts once a register is attached to the program: the
    // window runs the document's checks, then asks for the receipt with
    // printChequeRequested() and the listener prints it on the register.
    void setChequePrinting(bool available);
    bool chequePrinting() const { return m_chequePrinting; }

signals:
    void printChequeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    QWidget *buildHeader();
    QWidget *buildParameterStrip();
    QWidget *buildLinesPage();
    QWidget *buildCashPage();
    QWidget *buildSettlementPage();
    QWidget *buildRealizPanel();
    QWidget *buildComponentsPanel();
    // Insert adds, Enter or F2 edits, Delete removes a line of the grid.
    void addGridKeys(QTableView *grid, QAction *add, QAction *edit, QAction *remove);
    void bindAll();
    void layOutByKind();
    void applyEditability();
    void refreshState();
    void refreshTotals();
    void printCheque();
    void enterBarcode();
    void buildMakeDocMenu(const QVector<DerivedDocument> &kinds);
    void buildPrintMenu();
    bool runChecks();
    bool trySave();
    void focusField(const QString &fieldName);
    void runCommand(const std::function<void()> &command);
    void saveLayout();
    void restoreLayout();
    // The lines' column set of this kind of document as last stored.
    QString columnSetKey() const;
    TMyColumns storedColumns(LayoutStore &store);
    void applyColumns(const TMyColumns &columns);

    DocumentDesk *m_desk;
    std::unique_ptr<DocumentEditor> m_editor;
    DocumentClosing::Mode m_closeMode = DocumentClosing::Mode::Frame;
    bool m_loaded = false;
    bool m_closing = false;
    bool m_chequePrinting = false;
    QList<FieldBinding *> m_bindings;
    QHash<QString, QWidget *> m_fieldWidgets; // field -> its control, for the focus of a failed check

    QLabel *m_title = nullptr;
    QLabel *m_direction = nullptr;
    QStackedWidget *m_params = nullptr;
    QStackedWidget *m_main = nullptr;
    QTableView *m_grid = nullptr;
    QTableView *m_compGrid = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_realizPanel = nullptr;
    QWidget *m_compPanel = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_sumCaption = nullptr;
    QLabel *m_sum = nullptr;
    QLabel *m_compCount = nullptr;
    QLabel *m_compSum = nullptr;
    QLabel *m_ndsLabel = nullptr;
    QList<QWidget *> m_nds2Widgets;
    QList<QWidget *> m_sposoplWidgets;
    QRadioButton *m_plus = nullptr;
    QRadioButton *m_minus = nullptr;
    QLabel *m_chequePrinted = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_makeDoc = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_printCheque = nullptr;
    QMenu *m_makeMenu = nullptr;
    QMenu *m_printMenu = nullptr;
    DocumentPrintMenu m_printForms;
    QList<QAction *> m_lineActions;     // enabled only while the document may change
    QAction *m_columnsAction = nullptr;
    QWidget *m_barcodeEntry = nullptr; // the scanner's field above the lines
    QLineEdit *m_barcode = nullptr;
    QLabel *m_barcodeResult = nullptr;
    QComboBox *m_sklad = nullptr;
};
