#pragma once

#include "screens/tickets/ticket_detail_rules.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

// The loaded ticket as the detail page shows it, kept until the ticket changes (empty texts while
// nothing is loaded). `changed` fires on every new reading, also an unchanged one: controls that
// showed what the user asked for read the ticket again after a refused change.
class TicketView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Obtained from TicketDetailViewModel")
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString priority READ priority NOTIFY changed)
    Q_PROPERTY(QString openedBy READ openedBy NOTIFY changed)
    Q_PROPERTY(QString created READ created NOTIFY changed)
    Q_PROPERTY(QString updated READ updated NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool agentSkip READ agentSkip NOTIFY changed)
    Q_PROPERTY(QString commentsLabel READ commentsLabel NOTIFY changed)
public:
    using QObject::QObject;

    struct Fields {
        QString status;
        QString priority;
        QString openedBy;
        QString created;
        QString updated;
        QString description;
        bool agentSkip = false;
        QString commentsLabel;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    static Fields fieldsOf(const Ticket* ticket);

    void show(Fields fields);
    const Fields& fields() const { return m_fields; }

    QString status() const { return m_fields.status; }
    QString priority() const { return m_fields.priority; }
    QString openedBy() const { return m_fields.openedBy; }
    QString created() const { return m_fields.created; }
    QString updated() const { return m_fields.updated; }
    QString description() const { return m_fields.description; }
    bool agentSkip() const { return m_fields.agentSkip; }
    QString commentsLabel() const { return m_fields.commentsLabel; }

signals:
    void changed();

private:
    Fields m_fields;
};

// What the signed-in user may do on the loaded ticket (nothing while none is loaded).
class TicketAbilities : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Obtained from TicketDetailViewModel")
    Q_PROPERTY(bool rename READ rename NOTIFY changed)
    Q_PROPERTY(bool remove READ remove NOTIFY changed)
    Q_PROPERTY(bool moreMenu READ moreMenu NOTIFY changed)
    Q_PROPERTY(bool editStatus READ editStatus NOTIFY changed)
    Q_PROPERTY(bool toggleAgent READ toggleAgent NOTIFY changed)
    Q_PROPERTY(bool manageCc READ manageCc NOTIFY changed)
    Q_PROPERTY(bool seeAgentNotes READ seeAgentNotes NOTIFY changed)
    // The CC block shows for those who manage it, and to everyone while somebody is copied.
    Q_PROPERTY(bool ccSection READ ccSection NOTIFY changed)
public:
    using QObject::QObject;

    // Announces only a real change.
    void show(const DetailPermissions& permissions, bool ccSection);

    bool rename() const { return m_p.rename; }
    bool remove() const { return m_p.remove; }
    bool moreMenu() const { return m_p.moreMenu(); }
    bool editStatus() const { return m_p.editStatus; }
    bool toggleAgent() const { return m_p.toggleAgent; }
    bool manageCc() const { return m_p.manageCc; }
    bool seeAgentNotes() const { return m_p.seeAgentNotes; }
    bool ccSection() const { return m_ccSection; }

signals:
    void changed();

private:
    DetailPermissions m_p;
    bool m_ccSection = false;
};

}  // namespace corvane
