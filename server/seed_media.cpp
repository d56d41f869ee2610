/*
 * Fills the media library, the e-mail templates and the send log. Each media file is generated in
 * memory, written to disk and then recorded with the path it was given. The templates go in before
 * the log, because the log lines refer to the id of the default one. No mail is sent: the log
 * lines are plain rows with a fixed outcome. At least one administrator is needed, as uploader and
 * as sender.
 */
#include "seed_media.h"

#include "db.h"
#include "seed_files.h"

#include <array>
#include <optional>

namespace corvane {

namespace {

constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// A null subject is stored as NULL, for a template that brings no subject of its own. The default
// flag also decides which template the send log refers to, so just one row should have it.
struct TemplateRow {
    const char* name;
    const char* subject;
    const char* html;
    bool isDefault;
};

// Templates are written by staff, not by whoever fills them: their own
// markup (styles included) goes out as it is.
const std::array<TemplateRow, 3> kTemplates = {{
    {"Corvane newsletter", "{{subject}}",
     "<div style=\"font-family:Arial,sans-serif;max-width:600px;margin:0 auto\">"
     "<h2 style=\"color:#6366f1\">{{subject}}</h2><p>Hello {{name}},</p>{{body}}"
     "<p style=\"color:#888;font-size:12px\">Corvane &middot; IT services</p></div>",
     true},
    {"Service notice", "[Service notice] {{subject}}",
     "<div style=\"font-family:Arial,sans-serif\"><p><b>Service notice</b></p><p>Dear {{name}},</p>{{body}}"
     "<p>Our support desk is at your disposal for any question.</p></div>",
     false},
    {"Plain with signature", nullptr, "<p>Hello {{name}},</p>{{body}}<p>Kind regards,<br>The Corvane team</p>", false},
}};

}  // namespace

void seedMedia(Connection& conn, const std::string& dataDir, const std::vector<std::int64_t>& admins,
               std::int64_t now)
{
    // The contents are held as a string and not as a C string because the pictures contain zero
    // bytes.
    struct File {
        const char* name;
        const char* mime;
        const char* category;
        const char* description;
        std::string data;
    };
    const std::array<File, 6> files = {{
        {"corvane-logo.png", "image/png", "Logos", "Company logo for e-mails and documents.",
         pngFile(96, 32, 0x6366f1, 0x8b5cf6)},
        {"spring-banner.png", "image/png", "Marketing", "Banner of the spring newsletter.",
         pngFile(120, 40, 0x0ea5e9, 0x22d3ee)},
        {"dashboard-screenshot.bmp", "image/bmp", "Screenshots", nullptr, bitmapFile(64, 40)},
        {"server-rack.bmp", "image/bmp", "Photos", "The rack at the Acme office after the upgrade.",
         bitmapFile(40, 56, 0xf97316, 0x1f130a)},
        {"service-terms.pdf", "application/pdf", "Documents", "General terms of the maintenance contracts.",
         pdfFile("Corvane service terms")},
        {"maintenance-checklist.txt", "text/plain", "Documents", "What a routine visit checks.",
         "Routine visit checklist\n- UPS self-test\n- Backup restore test\n- Firmware versions\n- Disk health\n"},
    }};
    // Counts down from 6 to 1 and sets both date and uploader: the files are dated 30, 25, 20, 15,
    // 10 and 5 days before NOW, and with two administrators the uploads alternate between them.
    std::int64_t age = static_cast<std::int64_t>(files.size());
    for (const File& f : files) {
        Statement st(conn, "INSERT INTO media_library (name, file_path, mime_type, size, category, description, "
                           "uploaded_by_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // The file is written while the values are being bound, before the row that refers to it
        // is inserted.
        st.bind(1, f.name).bind(2, writeSeedFile(dataDir, f.name, f.data)).bind(3, f.mime);
        // Taken from the generated bytes, so the recorded size follows the picture: 64 x 40 pixels
        // in BMP give 54 + 192 x 40 = 7734.
        st.bind(4, static_cast<std::int64_t>(f.data.size())).bind(5, f.category);
        st.bind(6, f.description ? std::optional<std::string>(f.description) : std::nullopt);
        st.bind(7, admins[static_cast<std::size_t>(age) % admins.size()]).bind(8, now - age * 5 * kDay).run();
        --age;
    }

    // Stays 0 until the default template is inserted; without a default row the log lines would
    // carry 0 as their template.
    std::int64_t newsletter = 0;
    for (const TemplateRow& t : kTemplates) {
        Statement st(conn, "INSERT INTO email_templates (name, subject, html, is_default, created_at) "
                           "VALUES (?, ?, ?, ?, ?)");
        st.bind(1, t.name).bind(2, t.subject ? std::optional<std::string>(t.subject) : std::nullopt).bind(3, t.html);
        // Forty days back puts the templates before the newsletter, which the log dates 25 days
        // back.
        st.bind(4, t.isDefault ? 1 : 0).bind(5, now - 40 * kDay).run();
        if (t.isDefault)
            newsletter = conn.lastInsertId();
    }

    // Last month's newsletter, as the send log keeps it.
    const struct {
        // Recipients are kept as plain text, with no link to the customers table. The failed line
        // has an address with no dot in its domain, to go with its error.
        const char* email;
        const char* name;
        const char* status;
        const char* error;
    } sent[] = {
        {"info@rossicostruzioni.example", "Rossi Costruzioni Srl", "SENT", nullptr},
        {"segreteria@studioverdi.example", "Studio Legale Verdi", "SENT", nullptr},
        {"booking@lagoblu.example", "Hotel Lago Blu", "SENT", nullptr},
        {"ordini@ferretti", "Ferretti Alimentari", "FAILED", "Invalid address"},
    };
    for (const auto& s : sent) {
        Statement st(conn, "INSERT INTO notification_log (sent_at, sent_by_id, recipient_email, recipient_name, "
                           "subject, template_id, status, error) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        st.bind(1, now - 25 * kDay).bind(2, admins[0]).bind(3, s.email).bind(4, s.name);
        st.bind(5, "Spring news from Corvane").bind(6, newsletter).bind(7, s.status);
        st.bind(8, s.error ? std::optional<std::string>(s.error) : std::nullopt).run();
    }
}

}  // namespace corvane
