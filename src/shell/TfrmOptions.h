#pragma once

#include "OptionsDialogModel.h"

#include <QDialog>

class Session;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TfrmChangePassword;
class RegisterTools;

// The workstation settings dialog ("Настройка рабочего места"). Shows
// TMyApplicationOptions each time it opens; Ok checks every field first, then
// takes them back, saves them and says so through optionsApplied(). Cancel
// changes nothing.
class TfrmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOptions(Session &session, QWidget *parent = nullptr);

    // The register family chosen on the page now (1 Shtrih-M, 2 ATOL): the
    // driver test buttons act on it before Ok.
    int chosenFRType() const;

    // The register's test receipt, beep and driver settings behind the page's
    // buttons; without them the buttons stay disabled and say why.
    void setRegisterTools(RegisterTools *tools);

signals:
    // The options were taken and saved; listeners apply what they depend on
    // (lookup sort order, the "ФР" menu).
    void optionsApplied();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildConnectionPage();
    QWidget *buildFiscalPage();
    QWidget *buildLanguagePage();
    QWidget *buildOtherPage();

    void fill(const OptionsDialogModel::Values &values);
    OptionsDialogModel::Values collect() const;
    int checkedKind() const;
    void updateKindControls();
    void updateHelpButton();
    void chooseLocalFile();
    void changePassword(QString &password, QLineEdit *display);
    void takeOptions();
    // Runs one register tool with the buttons disabled; its result goes to the result field.
    void runRegisterTool(const std::function<QString()> &tool);

    Session &m_session;
    QTabWidget *m_pages = nullptr;
    TfrmChangePassword *m_changePassword = nullptr;

    QRadioButton *m_rbLocal = nullptr;
    QRadioButton *m_rbLAN = nullptr;
    QRadioButton *m_rbInt = nullptr;
    QWidget *m_pnlLocal = nullptr;
    QWidget *m_pnlLAN = nullptr;
    QWidget *m_pnlInt = nullptr;
    QLineEdit *m_edLocalDBName = nullptr;
    QCheckBox *m_chbAutoBackup = nullptr;
    QCheckBox *m_chbDeleteOldBackups = nullptr;
    QLineEdit *m_edDeleteOldBackupsDays = nullptr;
    QLineEdit *m_edLANServer = nullptr;
    QLineEdit *m_edLANFilename = nullptr;
    QLineEdit *m_edLANLogin = nullptr;
    QLineEdit *m_edLANPassword = nullptr;
    QLineEdit *m_edIntServer = nullptr;
    QLineEdit *m_edIntFilename = nullptr;
    QLineEdit *m_edIntLogin = nullptr;
    QLineEdit *m_edIntPassword = nullptr;
    QLineEdit *m_edDefaultUserName = nullptr;
    QLineEdit *m_edDefaultPassword = nullptr;
    QCheckBox *m_chbAutoConnect = nullptr;

    QComboBox *m_cbFRType = nullptr;
    QCheckBox *m_chbMenuVisible = nullptr;
    QCheckBox *m_chbAfterPrintCheck = nullptr;
    QCheckBox *m_chbProhibRepCheck = nullptr;
    QLineEdit *m_edPaperWidth = nullptr;
    QSpinBox *m_edTovarNameStrCount = nullptr;
    QLineEdit *m_edFRResult = nullptr;
    QList<QPushButton *> m_registerButtons;
    RegisterTools *m_registerTools = nullptr;

    QRadioButton *m_rbRussian = nullptr;
    QRadioButton *m_rbEnglish = nullptr;

    QComboBox *m_cbSortPostav = nullptr;
    QComboBox *m_cbSortPokup = nullptr;
    QComboBox *m_cbSortCagent = nullptr;
    QCheckBox *m_chbGotoEnter = nullptr;
    QCheckBox *m_chbShowId = nullptr;
    QCheckBox *m_chbShowPicture = nullptr;

    QPushButton *m_btnHelp = nullptr;

    // The server passwords as they stand in the dialog (the edits show stars).
    QString m_lanPassword;
    QString m_intPassword;
};
