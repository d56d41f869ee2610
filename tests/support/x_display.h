/*
 * Starts a throwaway X server as a child process and, over a separate xcb connection, finds,
 * measures and closes windows that another process opened on it. The server reports its display
 * number on its standard output, and the name built from that number is what a client connects
 * with. Both constructors can fail without throwing, so ok() has to be checked before the object
 * is used. Each query sends a request, blocks for the reply and frees it; a missing reply becomes
 * an empty or false result.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>

#include <xcb/xcb.h>

#include <cstring>
#include <optional>

// A private X server (Xvfb) for one test, on a display number it picks itself.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // With -displayfd 1 the server takes a free display number and writes it to its standard
        // output, the channel QProcess reads here.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1920x1080x24")});
        if (!m_server.waitForStarted(10000))
            return;
        // The number may arrive in pieces, so this waits for a whole line. It gives up when 20
        // seconds pass without output or the server exits.
        while (!m_server.canReadLine() && m_server.waitForReadyRead(20000)) {
        }
        const QByteArray line = m_server.readLine().trimmed();
        // Output "3" gives the name ":3". Without a line the name stays empty, which is how ok()
        // reports failure.
        if (!line.isEmpty())
            m_name = QStringLiteral(":") + QString::fromLatin1(line);
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    bool ok() const { return !m_name.isEmpty(); }
    const QString& name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

// Looks at another process's top-level window and asks it to close, as a window manager's
// close button does (WM_DELETE_WINDOW).
class XClient {
public:
    explicit XClient(const QString& display)
    {
        int screen = 0;
        // xcb_connect returns an object even when it fails, so the destructor can disconnect in
        // either case.
        m_c = xcb_connect(display.toLocal8Bit().constData(), &screen);
        if (xcb_connection_has_error(m_c))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        // The iterator has no random access; it is stepped to the screen that the display name
        // selected.
        for (int i = 0; i < screen; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
    }
    ~XClient() { xcb_disconnect(m_c); }
    bool ok() const { return m_root != 0; }

    // The window of `pid` that speaks the window-manager protocols (Qt's helper windows do not).
    std::optional<xcb_window_t> windowOf(qint64 pid)
    {
        const xcb_atom_t wmPid = atom("_NET_WM_PID");
        const xcb_atom_t protocols = atom("WM_PROTOCOLS");
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr);
        if (!tree)
            return std::nullopt;
        std::optional<xcb_window_t> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        // Only direct children of the root are examined, so a window reparented into a frame would
        // be missed.
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            // A window without a process id yields an empty optional, which never equals a filled
            // one.
            if (cardinal(children[i], wmPid) == std::optional<quint32>(quint32(pid)) && hasProperty(children[i], protocols))
                found = children[i];
        }
        free(tree);
        return found;
    }

    bool viewable(xcb_window_t w)
    {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
        const bool out = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        return out;
    }

    QSize size(xcb_window_t w)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        const QSize out = g ? QSize(g->width, g->height) : QSize();
        free(g);
        return out;
    }

    void requestClose(xcb_window_t w)
    {
        xcb_client_message_event_t ev;
        // The whole event goes over the wire, so unused fields must be zero.
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = atom("WM_PROTOCOLS");
        ev.data.data32[0] = atom("WM_DELETE_WINDOW");
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, false, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        // No reply is awaited, so without the flush the event could stay in the local buffer.
        xcb_flush(m_c);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, false, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t out = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return out;
    }
    std::optional<quint32> cardinal(xcb_window_t w, xcb_atom_t property)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, false, w, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<quint32> out;
        // One 32-bit value is four bytes; an absent property has length 0 and gives no result.
        if (r && xcb_get_property_value_length(r) == 4)
            out = *static_cast<const quint32*>(xcb_get_property_value(r));
        free(r);
        return out;
    }
    bool hasProperty(xcb_window_t w, xcb_atom_t property)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, false, w, property, XCB_ATOM_ANY, 0, 16), nullptr);
        // The server answers for an absent property too, with type None.
        const bool out = r && r->type != XCB_ATOM_NONE;
        free(r);
        return out;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
};
