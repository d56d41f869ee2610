#pragma once

#include "screens/activity/activity_report.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

// The keyword dialog ("Collega a..."): a keyword, the kind of target (tenant, ticket or project)
// and one target of that kind from the lists it was opened with. A kind with nothing to pick is
// dimmed; choosing a kind selects its first entry.
class KeywordDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the activity screen")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openedChanged)
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged)
    Q_PROPERTY(QString targetType READ targetType NOTIFY targetChanged)
    // Whether each kind has something to pick; the others are dimmed.
    Q_PROPERTY(bool hasTenants READ hasTenants NOTIFY openedChanged)
    Q_PROPERTY(bool hasTickets READ hasTickets NOTIFY openedChanged)
    Q_PROPERTY(bool hasProjects READ hasProjects NOTIFY openedChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY targetChanged)
    Q_PROPERTY(int selected READ selected WRITE select NOTIFY targetChanged)
    Q_PROPERTY(bool canLink READ canLink NOTIFY targetChanged)
public:
    using Options = QList<activity::TargetOption>;
    struct Result {
        QString targetType;  // "tenant", "ticket" or "project"
        qint64 targetId = 0;
        QString value;  // the keyword, trimmed
        friend bool operator==(const Result&, const Result&) = default;
    };

    explicit KeywordDialog(QObject* parent = nullptr);

    // Nothing to pick at all: the dialog does not open.
    static bool hasTargets(const Options& tenants, const Options& tickets, const Options& projects);
    void open(const QString& keyword, Options tenants, Options tickets, Options projects);

    bool isOpen() const { return m_open; }
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString& keyword);
    QString targetType() const { return m_type; }
    // The kinds with something to pick: "tenant", "ticket", "project".
    QStringList availableTypes() const;
    bool hasTenants() const { return !m_tenants.isEmpty(); }
    bool hasTickets() const { return !m_tickets.isEmpty(); }
    bool hasProjects() const { return !m_projects.isEmpty(); }
    QStringList names() const;
    int selected() const { return m_selected; }
    void select(int index);
    bool canLink() const { return m_selected >= 0; }

    Q_INVOKABLE void chooseType(const QString& type);
    // "Annulla", Escape or a click outside: closed with no result.
    Q_INVOKABLE void cancel();
    // "Collega": closed with the chosen target; nothing while no target is selected.
    Q_INVOKABLE void link();

signals:
    void openedChanged();
    void keywordChanged();
    void targetChanged();
    void linked(const corvane::KeywordDialog::Result& result);

private:
    bool hasChoices(const QString& type) const { return !optionsOf(type).isEmpty(); }
    const Options& optionsOf(const QString& type) const;
    void close();

    bool m_open = false;
    QString m_keyword;
    QString m_type;
    int m_selected = -1;
    Options m_tenants;
    Options m_tickets;
    Options m_projects;
};

}  // namespace corvane

Q_DECLARE_METATYPE(corvane::KeywordDialog::Result)
