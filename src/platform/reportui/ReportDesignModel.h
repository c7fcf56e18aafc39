#pragma once

#include "platform/report/ReportTemplate.h"

#include <QObject>
#include <QUndoStack>

// Where an object or band sits in a template: page, band and object indices.
struct ReportObjectRef
{
    int page = -1;
    int band = -1;
    int object = -1;
    bool isValid() const { return page >= 0 && band >= 0 && object >= 0; }
};

// The template the designer edits, and every edit as one undoable step:
// adding, moving, resizing and deleting objects, changing their properties,
// adding, resizing and deleting bands. Sizes are millimetres. No painting
// here: the designer window shows the model and forwards the mouse to it.
//
// Objects are addressed by name (unique in the template), so a selection
// survives undo and redo.
class ReportDesignModel : public QObject
{
    Q_OBJECT
public:
    explicit ReportDesignModel(QObject *parent = nullptr);

    // A fresh start: no undo history, not modified.
    void setTemplate(const ReportTemplate &report);
    const ReportTemplate &reportTemplate() const { return m_template; }

    QUndoStack &undoStack() { return m_undo; }
    bool isModified() const { return !m_undo.isClean(); }
    // Writes the file (ReportTemplateFile::save: a new file that replaces the
    // old one); throws ReportError. Afterwards the model counts as saved.
    void save(const QString &path);

    // ---- reading
    ReportObjectRef findObject(const QString &name) const;
    const ReportObject *object(const QString &name) const;
    const ReportBand *band(int page, int band) const;
    // The band of that name; page receives its page.
    int findBand(const QString &name, int *page = nullptr) const;
    // "Text3": the prefix with the first number no object or band uses.
    QString uniqueName(const QString &prefix) const;
    static QString namePrefix(ReportObjectType type);

    // ---- objects (false, or an empty name, when refused)
    // A new object with the defaults of its type; returns its name.
    QString addObject(int page, int band, ReportObjectType type, const QRectF &rect);
    bool removeObject(const QString &name);
    // Position and size within its band; sizes below MinSize are raised to it
    // (lines may be flat), positions below 0 are moved to 0.
    bool setObjectRect(const QString &name, const QRectF &rect);
    // Every property at once, as the property panel changes one of them; a
    // new name must be unique. what names the step in the undo list.
    bool changeObject(const QString &name, const ReportObject &changed, const QString &what);

    // ---- bands
    bool setBandHeight(int page, int band, double height);
    // The band's own settings; its objects stay as they are.
    bool changeBand(int page, int band, const ReportBand &changed, const QString &what);
    // Added where a band of the type belongs (headers before data, footers
    // after it); returns its index.
    int addBand(int page, ReportBandType type);
    bool removeBand(int page, int band);

    static constexpr double MinSize = 1.0;  // mm
    static constexpr double MaxSize = 2000.0;

signals:
    // The template changed (an edit, undo or redo): views rebuild.
    void changed();

private:
    friend class ReportSnapshotCommand;
    // Pushes one undo step from the current template to after.
    void commit(const ReportTemplate &after, const QString &what);
    void restore(const ReportTemplate &snapshot);
    bool nameTaken(const QString &name, const QString &except = QString()) const;

    ReportTemplate m_template;
    QUndoStack m_undo;
};
