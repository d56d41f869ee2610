#include "screens/activity/privacy_list_editor.h"

#include "activity/privacy_filter.h"
#include "async/background.h"
#include "ui/messages.h"

namespace corvane {

namespace {

QStringList with(QStringList names, const QString& name)
{
    names.append(name);
    return names;
}

QStringList without(QStringList names, const QString& name)
{
    names.removeIf([&name](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    return names;
}

}  // namespace

PrivacyListEditor::PrivacyListEditor(std::function<QString()> path, Messages* messages, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_messages(messages)
{
}

void PrivacyListEditor::reload()
{
    apply({}).withOwner(this).start();
}

void PrivacyListEditor::exclude(const QString& app)
{
    change(true, true, app);
}

void PrivacyListEditor::hideTitles(const QString& app)
{
    change(false, true, app);
}

void PrivacyListEditor::removeExcluded(const QString& app)
{
    change(true, false, app);
}

void PrivacyListEditor::removeHidden(const QString& app)
{
    change(false, false, app);
}

void PrivacyListEditor::change(bool excludedList, bool add, const QString& app)
{
    apply([=](const PrivacyFilter& f) {
        QStringList excluded = f.excludedApps();
        QStringList hidden = f.redactTitleApps();
        QStringList& names = excludedList ? excluded : hidden;
        names = add ? with(names, app) : without(names, app);
        return PrivacyFilter::fromLists(excluded, hidden);
    })
        .withOwner(this)
        .start();
}

Task<> PrivacyListEditor::apply(Edit edit)
{
    m_busy = true;
    emit changed();
    std::function<PrivacyFilter()> job = [path = m_path(), edit = std::move(edit)] {
        PrivacyFilter filter = PrivacyFilter::load(path);
        if (edit) {
            filter = edit(filter);
            PrivacyFilter::save(path, filter);
        }
        return filter;
    };
    try {
        const PrivacyFilter filter = co_await inBackground(std::move(job));
        m_error.clear();
        show(filter);
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        const bool wasEdit = m_loaded;
        m_busy = false;
        emit changed();
        if (wasEdit && m_messages)
            m_messages->showColored(m_error, QColor(0xEF, 0x44, 0x44));
    }
}

void PrivacyListEditor::show(const PrivacyFilter& filter)
{
    m_excluded = filter.excludedApps();
    m_hidden = filter.redactTitleApps();
    m_loaded = true;
    m_busy = false;
    emit changed();
}

}  // namespace corvane
