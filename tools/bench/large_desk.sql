-- The large desk of the benchmarks: 100,000 more tickets with ten comments each (1,000,000
-- comments) and 5,000 more customers, added to a demo-seeded database in one transaction:
--   sqlite3 DATA/corvane.db < tools/bench/large_desk.sql
-- Three years of history, one ticket every 15 minutes, over the demo tenants and people. As
-- on a real desk, the history is mostly settled: the last 2,000 tickets take every status,
-- older ones are still open or in progress one time in 50. Every fifth has an attachment.
PRAGMA foreign_keys = ON;
-- The whole insert stays in memory until it commits (256 MiB of cache).
PRAGMA cache_size = -262144;
BEGIN;
CREATE TEMP TABLE bench_now AS SELECT CAST(strftime('%s', 'now') AS INTEGER) * 1000 AS ms;
CREATE TEMP TABLE bench_customers AS
    SELECT ROW_NUMBER() OVER (ORDER BY id) - 1 AS n, id, tenant_id, COALESCE(name, email) AS name
    FROM users WHERE role = 'CUSTOMER' AND tenant_id IS NOT NULL;
CREATE TEMP TABLE bench_staff AS
    SELECT ROW_NUMBER() OVER (ORDER BY id) - 1 AS n, id, COALESCE(name, email) AS name
    FROM users WHERE role = 'ADMIN';

WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 100000)
INSERT INTO tickets (title, description, status, priority, tenant_id, opened_by_id, assignee_id, agent_skip,
                     created_at, updated_at)
SELECT 'Archived request ' || i,
       'Reported by the customer: archived request ' || i || '. Details in the comments below.',
       CASE WHEN i > 98000 THEN CASE i % 4 WHEN 0 THEN 'OPEN' WHEN 1 THEN 'IN_PROGRESS' WHEN 2 THEN 'RESOLVED'
                                           ELSE 'CLOSED' END
            WHEN i % 50 = 0 THEN CASE WHEN i % 100 = 0 THEN 'OPEN' ELSE 'IN_PROGRESS' END
            WHEN i % 2 = 0 THEN 'RESOLVED' ELSE 'CLOSED' END,
       CASE i % 3 WHEN 0 THEN 'LOW' WHEN 1 THEN 'MEDIUM' ELSE 'HIGH' END,
       c.tenant_id, c.id,
       CASE WHEN i % 7 = 3 THEN NULL ELSE s.id END,
       i % 6 = 5,
       (SELECT ms FROM bench_now) - (100001 - i) * 900000 - 4 * 3600000,
       (SELECT ms FROM bench_now) - (100001 - i) * 900000 - 4 * 3600000 + 10 * 1200000
FROM seq
JOIN bench_customers c ON c.n = i % (SELECT COUNT(*) FROM bench_customers)
JOIN bench_staff s ON s.n = i % (SELECT COUNT(*) FROM bench_staff);

-- Staff and the opener take turns, one comment every 20 minutes.
WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 9)
INSERT INTO comments (ticket_id, user_id, author, body, created_at, updated_at)
SELECT t.id,
       CASE WHEN k.j % 2 = 0 THEN s.id ELSE c.id END,
       CASE WHEN k.j % 2 = 0 THEN s.name ELSE c.name END,
       CASE k.j % 5 WHEN 0 THEN 'Thanks for reporting, we are looking into it.'
                    WHEN 1 THEN 'Here it is, the error appears right after login.'
                    WHEN 2 THEN 'We applied a fix on our side. Can you confirm it works now?'
                    WHEN 3 THEN 'Still happening this morning, unfortunately.'
                    ELSE 'Confirmed, everything works again. Thank you!' END,
       t.created_at + (k.j + 1) * 1200000,
       t.created_at + (k.j + 1) * 1200000
FROM tickets t
JOIN bench_customers c ON c.id = t.opened_by_id
JOIN bench_staff s ON s.n = t.id % (SELECT COUNT(*) FROM bench_staff)
CROSS JOIN k
WHERE t.title LIKE 'Archived request %';

-- An attachment on every fifth ticket, and one on a comment of every tenth.
INSERT INTO media (ticket_id, comment_id, name, url, type)
SELECT id, NULL, 'log-' || id || '.txt', 'https://files.example/log-' || id || '.txt', 'text/plain'
FROM tickets WHERE title LIKE 'Archived request %' AND id % 5 = 0;
INSERT INTO media (ticket_id, comment_id, name, url, type)
SELECT t.id, (SELECT MIN(c.id) FROM comments c WHERE c.ticket_id = t.id), 'screenshot.png',
       'https://files.example/shot-' || t.id || '.png', 'image/png'
FROM tickets t WHERE t.title LIKE 'Archived request %' AND t.id % 10 = 0;

-- 5,000 customers over the demo tenants, one added a minute before now.
WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 5000),
     t AS (SELECT ROW_NUMBER() OVER (ORDER BY id) - 1 AS n, id FROM tenants)
INSERT INTO customers (name, location, email, phone, tenant_id, created_at)
SELECT 'Cliente ' || printf('%04d', i), 'Via Roma ' || i || ', Milano', 'cliente' || i || '@example.it',
       '+39 02 ' || printf('%07d', i), t.id, (SELECT ms FROM bench_now) - i * 60000
FROM seq JOIN t ON t.n = seq.i % (SELECT COUNT(*) FROM t);
COMMIT;
-- Into the database file, so that the server's reads do not wade through the log.
PRAGMA wal_checkpoint(TRUNCATE);
