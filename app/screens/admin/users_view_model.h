#pragma once

#include "models/user.h"
#include "state/async_state.h"
#include "state/keyed_rows_model.h"
#include "ui/app_services.h"
#include "ui/question_bridge.h"
#include "user_form.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// Users administration: the directory searched by the trimmed text (one cached list per text),
// rows with the role, the user dialog, and delete after a confirmation.
class UsersViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY keyChanged)
    Q_PROPERTY(corvane::AsyncState* state READ state CONSTANT)
    Q_PROPERTY(corvane::KeyedRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(corvane::UserForm* form READ form CONSTANT)
    Q_PROPERTY(corvane::QuestionBridge* questions READ questions CONSTANT)
public:
    explicit UsersViewModel(QObject* parent = nullptr);
    UsersViewModel(const AppServices& services, QObject* parent = nullptr);

    QString search() const { return m_search; }
    void setSearch(const QString& text);
    AsyncState* state() const { return m_state; }
    KeyedRowsModel* rows() const { return m_rows; }
    UserForm* form() const { return m_form; }
    QuestionBridge* questions() const { return m_questions; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void add() { m_form->open(std::nullopt); }
    Q_INVOKABLE void edit(qint64 id);
    Task<> deleteUser(qint64 id);
    Q_INVOKABLE void requestDelete(qint64 id) { deleteUser(id).withOwner(this).start(); }

signals:
    void keyChanged();

private:
    void rebind();
    void sync();
    const User* userOf(qint64 id) const;
    Provider<QList<User>>& current() const;

    AppServices m_services;
    QString m_search;
    AsyncState* m_state;
    KeyedRowsModel* m_rows;
    UserForm* m_form;
    QuestionBridge* m_questions;
};

}  // namespace corvane
