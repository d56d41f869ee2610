#pragma once

#include "screens/activity/activity_report.h"
#include "screens/activity/keyword_dialog.h"
#include "screens/activity/sync_card.h"
#include "state/async_state.h"
#include "state/provider.h"
#include "ui/app_services.h"

#include <QColor>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ActivitySyncController;
class KeyedRowsModel;
class PrivacyListEditor;

// What the activity screen keeps for the run: the chosen period in days (7, 30 or 90).
struct ActivityProviders {
    explicit ActivityProviders(ApiClient&) {}
    int periodDays = 7;
};

// The activity page: tracking state and its controls, today's work-log suggestions, the period's
// totals and groupings, the time per application and title, keyword rules and the privacy list.
// The figures are the server's; the page asks for a period and shows what comes back.
class ActivityViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/keyed_rows_model.h")
    Q_MOC_INCLUDE("screens/activity/privacy_list_editor.h")
    Q_PROPERTY(int periodDays READ periodDays WRITE choosePeriod NOTIFY periodChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged)
    // The sync card. Buttons: label, emphasised, active, action (Action).
    Q_PROPERTY(QString syncTitle READ syncTitle NOTIFY syncChanged)
    Q_PROPERTY(QString syncSubtitle READ syncSubtitle NOTIFY syncChanged)
    Q_PROPERTY(QColor syncColour READ syncColour NOTIFY syncChanged)
    Q_PROPERTY(QString syncIcon READ syncIcon NOTIFY syncChanged)
    Q_PROPERTY(bool installHint READ installHint NOTIFY syncChanged)
    Q_PROPERTY(corvane::KeyedRowsModel* syncButtons READ syncButtons CONSTANT)
    Q_PROPERTY(QString installCommand READ installCommand CONSTANT)
    Q_PROPERTY(QString installAfterwards READ installAfterwards CONSTANT)
    Q_PROPERTY(QString downloadPage READ downloadPage CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // Suggestions: rows keyed by project id with name, tracked, sample and hours ("1.5").
    Q_PROPERTY(bool showsSuggestions READ showsSuggestions NOTIFY suggestionsChanged)
    Q_PROPERTY(corvane::KeyedRowsModel* suggestions READ suggestions CONSTANT)
    // Summary. Days: label, duration, barHeight. Bar lists: label, duration, fraction.
    Q_PROPERTY(corvane::AsyncState* summary READ summary CONSTANT)
    Q_PROPERTY(QString trackedText READ trackedText NOTIFY summaryChanged)
    Q_PROPERTY(QString activeText READ activeText NOTIFY summaryChanged)
    Q_PROPERTY(QString idleText READ idleText NOTIFY summaryChanged)
    Q_PROPERTY(corvane::KeyedRowsModel* days READ days CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* tenants READ tenants CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* tickets READ tickets CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* projects READ projects CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* categories READ categories CONSTANT)
    // Breakdown: apps keyed by name with name, duration, fraction and titles (a KeyedRowsModel of
    // title, duration, fraction).
    Q_PROPERTY(bool showsBreakdown READ showsBreakdown NOTIFY breakdownChanged)
    Q_PROPERTY(corvane::KeyedRowsModel* apps READ apps CONSTANT)
    Q_PROPERTY(corvane::KeywordDialog* keywordDialog READ keywordDialog CONSTANT)
    Q_PROPERTY(corvane::PrivacyListEditor* privacy READ privacy CONSTANT)
public:
    enum Action { Resume, Pause, Sync, Launch };
    Q_ENUM(Action)

    explicit ActivityViewModel(QObject* parent = nullptr);
    ActivityViewModel(const AppServices& services, ActivitySyncController& sync, PrivacyListEditor* privacy,
                      QObject* parent = nullptr);
    ~ActivityViewModel() override;

    int periodDays() const { return m_period; }
    void choosePeriod(int days);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    bool wide() const { return m_width > 700; }

    QString syncTitle() const { return m_card.title; }
    QString syncSubtitle() const { return m_card.subtitle; }
    QColor syncColour() const;
    QString syncIcon() const;
    bool installHint() const { return m_card.installHint; }
    KeyedRowsModel* syncButtons() const { return m_buttons; }
    QString installCommand() const { return activity::InstallHint::command; }
    QString installAfterwards() const { return activity::InstallHint::afterwards; }
    QString downloadPage() const { return activity::InstallHint::downloadPage; }
    bool refreshing() const { return m_refreshing; }

    bool showsSuggestions() const;
    KeyedRowsModel* suggestions() const { return m_suggestionRows; }

    AsyncState* summary() const { return m_summaryState; }
    QString trackedText() const;
    QString activeText() const;
    QString idleText() const;
    KeyedRowsModel* days() const { return m_days; }
    KeyedRowsModel* tenants() const { return m_tenants; }
    KeyedRowsModel* tickets() const { return m_tickets; }
    KeyedRowsModel* projects() const { return m_projects; }
    KeyedRowsModel* categories() const { return m_categories; }

    bool showsBreakdown() const;
    KeyedRowsModel* apps() const { return m_apps; }
    KeywordDialog* keywordDialog() const { return m_keywordDialog; }
    PrivacyListEditor* privacy() const { return m_privacy; }

    // A card button: pause, resume, sync or start ActivityWatch, then the figures again.
    Q_INVOKABLE void press(int action);
    // Pull-down refresh: a pass (unless paused), then the figures again.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retrySummary();
    // "Ricalcola": the server attributes everything again by the current rules.
    Q_INVOKABLE void recalculate();
    Q_INVOKABLE void accept(qint64 projectId);
    // The link control of an application or title: opens the keyword dialog for that text.
    Q_INVOKABLE void assignKeyword(const QString& keyword);
    Q_INVOKABLE void copyInstallCommand();

    // The work behind the invokables, for tests to wait on.
    Task<> runAction(Action action);
    Task<> pullRefresh();
    Task<> recalculateNow();
    Task<> acceptNow(qint64 projectId);
    Task<> openKeywordDialog(QString keyword);
    Task<> linkKeyword(KeywordDialog::Result result);

    // Summary, breakdown and suggestions asked for again.
    void reloadFigures();

signals:
    void periodChanged();
    void layoutChanged();
    void syncChanged();
    void refreshingChanged();
    void suggestionsChanged();
    void summaryChanged();
    void breakdownChanged();

private:
    struct Range {
        Timestamp from;
        Timestamp to;
    };
    Range periodRange() const;
    void run(Task<> task);
    void showSync();
    void showSuggestions();
    void showSummary();
    void showBreakdown();
    const activity::ActivitySummary* summaryData() const { return m_summary.value().valueOrNull(); }

    AppServices m_services;
    ActivitySyncController& m_sync;
    ActivityProviders& m_kept;
    int m_period;
    qreal m_width = 0;
    activity::SyncCard m_card;
    bool m_refreshing = false;
    QSet<qint64> m_accepted;

    Provider<activity::ActivitySummary> m_summary;
    Provider<QList<activity::AppTime>> m_breakdown;
    Provider<QList<activity::WorklogSuggestion>> m_suggestions;
    AsyncState* m_summaryState;
    Watch m_summaryWatch;
    Watch m_breakdownWatch;
    Watch m_suggestionsWatch;

    KeyedRowsModel* m_buttons;
    KeyedRowsModel* m_suggestionRows;
    KeyedRowsModel* m_days;
    KeyedRowsModel* m_tenants;
    KeyedRowsModel* m_tickets;
    KeyedRowsModel* m_projects;
    KeyedRowsModel* m_categories;
    KeyedRowsModel* m_apps;
    QObject* m_titleModels;  // owns the apps' title models of the breakdown shown
    KeywordDialog* m_keywordDialog;
    PrivacyListEditor* m_privacy;
};

}  // namespace corvane
