#include "Accessibility.h"
#include "Controls.h"
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QLineEdit>
#include <QPointer>

static const char RoleProperty[] = "quarzelAccessibleRole";

namespace {

// One of the program's line edits as screen readers see it, as Qt's own
// shows it, but with the whole text as one run of (no) attributes. (None of
// them hides its text: no password echo here.)
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // Text
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = edit()->displayText();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetricsF metrics(edit()->font());
        const QRect area = lineEditTextRect(edit());
        const qreal left = area.left() + metrics.horizontalAdvance(text.left(offset));
        const QRectF glyph(left, area.top(), metrics.horizontalAdvance(text.at(offset)), area.height());
        return QRect(edit()->mapToGlobal(glyph.topLeft().toPoint()), glyph.size().toSize());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Q_UNUSED(startIndex);
        edit()->setCursorPosition(endIndex);
    }

    // Editable text
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (edit()->isReadOnly() || startOffset < 0 || startOffset > endOffset)
            return;
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }
};

QAccessibleInterface *programAccessible(const QString &className, QObject *object)
{
    // Called for each class of the object, the most derived first: only the
    // program's own classes are taken here; Qt's, and the line edits Qt makes
    // inside its own widgets (a file dialog's), stay with Qt.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className())
        || className.startsWith(u'Q'))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return new LineEditAccessible(edit);
    const QVariant role = widget->property(RoleProperty);
    if (role.isValid())
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

struct Updates
{
    QAccessible::UpdateHandler next = nullptr; // who heard of the events before us
    QHash<QObject *, std::function<bool()>> limits;
    QPointer<QObject> focusSent;  // the last object whose focus went out
    QPointer<QObject> focusHeld;  // a field whose focus-in moved its cursor before its focus went out
};

Updates &updates()
{
    static Updates u;
    return u;
}

void handleUpdate(QAccessibleEvent *event);

void forward(QAccessibleEvent *event)
{
    Updates &u = updates();
    if (u.next) {
        u.next(event);
        return;
    }
    // Qt's own delivery to the screen reader is reached only with no handler
    // installed: step aside for this event, then put back whoever handles
    // events now (a handler installed after this one, chaining to it, stays).
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

bool isTextOrValueChange(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::ValueChanged:
        return true;
    default:
        return false;
    }
}

void handleUpdate(QAccessibleEvent *event)
{
    Updates &u = updates();
    QObject *object = event->object();
    if (!object && event->accessibleInterface())
        object = event->accessibleInterface()->object();
    const QAccessible::Event type = event->type();

    if (isTextOrValueChange(type)) {
        const auto limit = u.limits.constFind(object);
        if (limit != u.limits.cend() && !(*limit)())
            return;
    }
    if ((type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged) && object
        && object == QApplication::focusWidget() && object != u.focusSent) {
        // The focus-in of a field that is getting the focus: its focus goes
        // out first, then where its cursor or selection is now.
        u.focusHeld = object;
        return;
    }
    if (type == QAccessible::Focus) {
        u.focusSent = object;
        forward(event);
        if (u.focusHeld && u.focusHeld == object) {
            auto *edit = qobject_cast<QLineEdit *>(object);
            if (edit && edit->hasSelectedText()) {
                QAccessibleTextSelectionEvent selection(edit, edit->selectionStart(), edit->selectionEnd());
                selection.setCursorPosition(edit->cursorPosition());
                forward(&selection);
            } else if (edit) {
                QAccessibleTextCursorEvent cursor(edit, edit->cursorPosition());
                forward(&cursor);
            }
        }
        u.focusHeld = nullptr;
        return;
    }
    forward(event);
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programAccessible);
    updates().next = QAccessible::installUpdateHandler(handleUpdate);
}

void limitAccessibleChanges(QObject *object, std::function<bool()> letThrough)
{
    updates().limits.insert(object, std::move(letThrough));
    // The object is still whole while it says it goes, so it is its own context.
    QObject::connect(object, &QObject::destroyed, object, [object] { updates().limits.remove(object); });
}

void setAccessibleRole(QWidget *window, QAccessible::Role role)
{
    window->setProperty(RoleProperty, int(role));
    // Qt may have made the window's interface already, as a plain window's
    // (QtChanges.h): the next one asked for is the program's, with the role.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(window);
    if (made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
