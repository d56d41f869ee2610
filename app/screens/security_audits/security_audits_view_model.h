#pragma once

#include "json_tree_model.h"
#include "models/security_audit.h"
#include "screens/records/record_detail_view_model.h"
#include "screens/records/record_list_view_model.h"
#include "state/keyed_rows_model.h"

namespace corvane {

// The security audits list: search and tenant filter, cards that open the audit (handing it its
// title) and delete; audits are not created or edited here.
class SecurityAuditsViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SecurityAuditsViewModel(QObject* parent = nullptr);
    SecurityAuditsViewModel(const AppServices& services, QObject* parent = nullptr);

    // A card: name (the title), client, date ("7 Mar 2024"), each empty when absent.
    static QVariantMap rowOf(const SecurityAudit& audit);
};

// One audit: its details and its findings as a tree in the document's order; copying puts the
// findings on the clipboard as JSON indented by two spaces. Kept per id for the run.
class SecurityAuditDetailViewModel : public RecordDetailViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString givenTitle READ givenTitle WRITE setGivenTitle NOTIFY recordChanged)
    Q_PROPERTY(KeyedRowsModel* details READ details CONSTANT)
    Q_PROPERTY(JsonTreeModel* tree READ tree CONSTANT)
    Q_PROPERTY(bool hasData READ hasData NOTIFY recordChanged)
public:
    explicit SecurityAuditDetailViewModel(QObject* parent = nullptr);
    SecurityAuditDetailViewModel(const AppServices& services, QObject* parent = nullptr);

    const SecurityAudit* audit() const { return record<SecurityAudit>(); }
    // The title the list handed over, shown before the audit is in.
    QString givenTitle() const { return m_givenTitle; }
    void setGivenTitle(const QString& title);
    KeyedRowsModel* details() const { return m_details; }
    JsonTreeModel* tree() const { return m_tree; }
    bool hasData() const { return audit() && audit()->auditData.has_value(); }
    // The title handed over by the list, else the audit's own.
    QString title() const override;

    // The findings as JSON for the clipboard; none without findings.
    std::optional<QString> dataText() const;
    // Copies them and says "Audit data copied"; without findings does nothing.
    Q_INVOKABLE void copyData();

protected:
    void updateRecord() override;

private:
    QString m_givenTitle;
    KeyedRowsModel* m_details;
    JsonTreeModel* m_tree;
};

}  // namespace corvane
