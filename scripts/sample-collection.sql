-- A sample collection for screenshots (scripts/screenshot --sample-collection): eight owned
-- games, one of them in two copies, with a year of daily values that rise over the last month,
-- and five scans, two of them owned, one waiting for its price. Times are relative to now.
BEGIN;
CREATE TEMP TABLE clock AS SELECT
  CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER) AS nowMs,
  CAST(julianday('now') - 2440587.5 AS INTEGER) AS today;

INSERT INTO scanned_games (id, title, platform, confidence, scannedAt, priceSnapshotCents,
                           priceSnapshotCondition, pricedAt, verifiedByUser, priceSnapshotCurrency)
SELECT 1, 'Super Metroid', 'Super Nintendo Entertainment System', 0.95, nowMs - 40 * 86400000,
       6150, 'CIB', nowMs - 12 * 86400000, 0, 'USD' FROM clock
UNION ALL SELECT 2, 'Tetris', 'Nintendo Game Boy', 0.9, nowMs - 20 * 86400000, NULL, NULL, NULL,
       0, 'USD' FROM clock
UNION ALL SELECT 3, 'The Legend of Zelda: Ocarina of Time', 'Nintendo 64', 0.93,
       nowMs - 3 * 86400000, NULL, NULL, NULL, 0, 'USD' FROM clock
UNION ALL SELECT 4, 'Okami', 'Sony PlayStation 2', 0.97, nowMs - 2 * 86400000, 2499, 'LOOSE',
       nowMs - 2 * 86400000, 0, 'USD' FROM clock
UNION ALL SELECT 5, 'Shadow of the Colossus', 'Sony PlayStation 2', 0.91, nowMs - 3600000, 1899,
       'CIB', nowMs - 3600000, 0, 'USD' FROM clock;

INSERT INTO owned_items (id, title, platform, condition, quantity, pricePaidCents, notes,
                         scannedGameId, valueCents, valuedAt, addedAt, valueCurrency,
                         pricePaidCurrency)
SELECT 1, 'Super Metroid', 'Super Nintendo Entertainment System', 'CIB', 1, 4500,
       'Box with light shelf wear', 1, 6150, nowMs, nowMs - 40 * 86400000, 'USD', 'USD' FROM clock
UNION ALL SELECT 2, 'Okami', 'Sony PlayStation 2', 'LOOSE', 2, 1500, NULL, 4, 2499, nowMs,
       nowMs - 2 * 86400000, 'USD', 'USD' FROM clock
UNION ALL SELECT 3, 'Chrono Trigger', 'Super Nintendo Entertainment System', 'LOOSE', 1, 12000,
       'Cartridge only, label faded', NULL, 9800, nowMs, nowMs - 300 * 86400000, 'USD', 'USD'
       FROM clock
UNION ALL SELECT 4, 'Pokémon Red Version', 'Nintendo Game Boy', 'LOOSE', 1, NULL, NULL, NULL,
       3200, nowMs, nowMs - 200 * 86400000, 'USD', 'USD' FROM clock
UNION ALL SELECT 5, 'Super Mario 64', 'Nintendo 64', 'CIB', 1, 3000, NULL, NULL, 7450, nowMs,
       nowMs - 150 * 86400000, 'USD', 'USD' FROM clock
UNION ALL SELECT 6, 'Metal Gear Solid', 'Sony PlayStation', 'CIB', 1, 2500, NULL, NULL, 3475,
       nowMs, nowMs - 100 * 86400000, 'USD', 'USD' FROM clock
UNION ALL SELECT 7, 'Castlevania: Symphony of the Night', 'Sony PlayStation', 'NEW', 1, NULL,
       'Still sealed', NULL, 21000, nowMs, nowMs - 60 * 86400000, 'USD', 'USD' FROM clock
UNION ALL SELECT 8, 'Mario Kart 64', 'Nintendo 64', 'LOOSE', 1, 2000, NULL, NULL, NULL, NULL,
       nowMs - 5 * 86400000, 'USD', 'USD' FROM clock;

-- A value for every day of the last year: flat, then rising over the last month.
WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 364)
INSERT INTO owned_value_history (ownedItemId, day, valueCents, valuedAt, currency)
SELECT o.id, c.today - d.n,
       CAST(o.valueCents * (CASE WHEN d.n < 30 THEN 1.0 - d.n * 0.004 ELSE 0.88 END)
            + ((o.id * 7 + d.n) % 5) * 15 AS INTEGER),
       c.nowMs - d.n * 86400000, 'USD'
FROM owned_items o, d, clock c WHERE o.valueCents IS NOT NULL;
COMMIT;
