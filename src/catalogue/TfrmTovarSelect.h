#pragma once

#include <QDate>
#include <QDialog>

class Session;
class TDMNomenk;
class TFrameTovarCatalog;
class TFrameTovarNalich;

// The goods picker of a document line: goods on stock at the document's warehouse on
// its date ("Наличие на складе"), or the catalogue ("Каталог товаров"). The host sets
// the inputs, calls exec() and, on OK only, reads the outputs.
class TfrmTovarSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTovarSelect(Session &session, QWidget *parent = nullptr);

    bool ModeNalich = false;
    bool InclUslugi = false;
    int TovarID = -1;
    int GroupID = -1;
    QDate DateNal;
    int SkladID = -1;
    QString SkladName;
    int Param1ID = -1, Param2ID = -1, Param3ID = -1, Param4ID = -1;
    int SlocatID = -1;

    TFrameTovarCatalog *catalogFrame() const { return m_catalog; }
    TFrameTovarNalich *nalichFrame() const { return m_nalich; }

    void done(int result) override; // the frames' close steps, whatever the result

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFrameTovarCatalog *m_catalog;
    TFrameTovarNalich *m_nalich;
    bool m_shown = false;
};
