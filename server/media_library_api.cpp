// GET /api/media-library: the documents and pictures kept for reuse (in
// e-mails, articles). The files live with the attachments in DATA/files and
// are served by the same route; a reply gives their absolute addresses and
// every category in use, whatever the filter, so the filter can offer them all.
#include "db.h"
#include "families.h"
#include "record_store.h"
#include "routes.h"
#include "validation.h"

#include <memory>

namespace corvane {

namespace {

constexpr std::size_t kMaxSearchChars = 200;
constexpr std::size_t kMaxCategoryChars = 100;
constexpr std::int64_t kMaxItems = 500;

void listMedia(Context& ctx, const RecordStore& store, const httplib::Request& req, httplib::Response& res,
               const User& me)
{
    requireAdmin(me);
    std::string where = "1 = 1";
    SqlArgs args;
    const std::string q = queryText(req, "q").value_or("");
    if (!q.empty()) {
        if (utf8Length(q) > kMaxSearchChars)
            throw badRequest("Search text is too long (at most " + std::to_string(kMaxSearchChars) + " characters)");
        where += " AND (r.name LIKE ?1 ESCAPE '\\' OR r.description LIKE ?1 ESCAPE '\\' OR r.category LIKE ?1 ESCAPE '\\')";
        args.add(likePattern(q));
    }
    const std::string category = queryText(req, "category").value_or("");
    if (!category.empty()) {
        if (utf8Length(category) > kMaxCategoryChars)
            throw badRequest("Category is too long (at most " + std::to_string(kMaxCategoryChars) + " characters)");
        where += q.empty() ? " AND r.category = ?1" : " AND r.category = ?2";
        args.add(category);
    }

    auto conn = ctx.pool.acquire();
    Transaction snapshot(*conn, false);
    Json items = store.select(*conn, where, args, kMaxItems, 0);
    const std::string base = publicBaseUrl(req);
    for (Json& item : items)
        item["url"] = base + item["url"].get<std::string>();
    Json categories = Json::array();
    Statement st(*conn, "SELECT category FROM media_library WHERE category IS NOT NULL GROUP BY category "
                           "ORDER BY lower(category), category");
    while (st.step())
        categories.push_back(st.getText(0));
    Json reply = objectWithRoom(2);
    reply["items"] = std::move(items);
    reply["categories"] = std::move(categories);
    sendJson(res, reply);
}

}  // namespace

// Only the demo data writes media so far; the table comes from this description.
RecordFamily mediaLibraryFamily()
{
    RecordFamily family{.table = "media_library", .noun = "Media item"};
    family.fields = {
        {.json = "name", .column = "name", .label = "Name", .required = true, .maxChars = 200},
        // The stored file's path ("/files/NAME"); replies make it absolute.
        {.json = "url", .column = "file_path", .label = "File", .required = true, .maxChars = 200},
        {.json = "mimeType", .column = "mime_type", .label = "Type", .required = true, .maxChars = 100},
        {.json = "size", .column = "size", .label = "Size", .type = FieldType::Integer, .required = true,
         .min = 0.0},
        {.json = "category", .column = "category", .label = "Category", .maxChars = 100},
        {.json = "description", .column = "description", .label = "Description", .maxChars = 2000},
        {.json = "uploadedById", .column = "uploaded_by_id", .label = "Uploaded by", .type = FieldType::Reference,
         .references = "users", .onDelete = OnDelete::SetNull, .embed = personEmbed("uploadedBy")},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
    };
    family.orderBy = "r.created_at DESC, r.id DESC";
    return family;
}

void registerMediaLibraryRoutes(Routes& routes)
{
    Context& ctx = routes.context();
    auto store = std::make_shared<const RecordStore>(mediaLibraryFamily());
    routes.get("/api/media-library", [&ctx, store](const auto& req, auto& res, const User& me) {
        listMedia(ctx, *store, req, res, me);
    });
}

}  // namespace corvane
