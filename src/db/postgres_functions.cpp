/*
 * Builds the SQL that, run on a PostgreSQL database of the books, gives it the functions,
 * aggregates, operators and catalog views the rest of the program calls as it would under SQLite,
 * plus the search_path statement every connection sets. Each entry is either CREATE OR REPLACE or
 * guarded by an existence check, so the whole list can run again on a database that already holds
 * it. The list's order is needed: the numeric and double addcomma call the text one, the
 * aggregates name kelvaran_concat as their step function, and the operators name functions defined
 * above them.
 */
#include "db/postgres_functions.h"

namespace db {

using namespace Qt::StringLiterals;

// typeof calls a numeric with no fraction, such as 5.00, "integer", as it does bigint and
// smallint. kelvaran_real_text writes a whole double below 1e15 as its bigint text plus ".0", so
// 20 gives "20.0"; larger or fractional values keep d::text. The DO block creates the || operators
// only when no || operator exists in public, so a second run skips it as a whole; the smallint,
// integer, bigint and numeric pairs keep those types from being joined through the double
// precision operator.
QStringList postgresSupportStatements()
{
    // Worked addcomma on "-1234567.50": the sign is "-", the digits "1234567" reversed are
    // "7654321", a comma goes after each three digits that have another digit after them, giving
    // "765,432,1", reversed back to "1,234,567", then ".50" is appended. round(-2.5) is sign -1
    // times floor(2.5 + 0.5), so -3; round(1250, -2) is floor(12.5 + 0.5) times 100, so 1300.
    // group_concat starts from a NULL state: the first non-NULL value becomes the text, later ones
    // are joined after the separator, and a group of only NULLs gives NULL.
    return {
        // AddComma: "-1234567.50" → "-1,234,567.50"; anything that is not a plain number as it is.
        uR"sql(CREATE OR REPLACE FUNCTION public.addcomma(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
  SELECT CASE WHEN t ~ '^\s*[+-]?\d+(\.\d*)?\s*$' THEN
    substring(btrim(t) from '^[+-]?')
    || reverse(regexp_replace(reverse(substring(btrim(t) from '^[+-]?(\d+)')), '(\d{3})(?=\d)', '\1,', 'g'))
    || coalesce(substring(btrim(t) from '(\.\d*)$'), '')
  ELSE t END
$f$)sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.addcomma(d double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT public.addcomma(d::text) $f$)sql"_s,
        // A decimal reads as the file engine's real number would ("251500", not "251500.0").
        uR"sql(CREATE OR REPLACE FUNCTION public.addcomma(d numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT public.addcomma(d::double precision::text) $f$)sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.removecomma(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT replace(t, ',', '') $f$)sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.removecomma(d double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT d::text $f$)sql"_s,
        // Half away from zero, like the file engine's round; n may be negative.
        uR"sql(CREATE OR REPLACE FUNCTION public.round(d double precision, n integer) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
  SELECT CASE WHEN n >= 0 THEN sign(d) * floor(abs(d) * 10.0 ^ n + 0.5) / 10.0 ^ n
              ELSE sign(d) * floor(abs(d) / 10.0 ^ (-n) + 0.5) * 10.0 ^ (-n) END
$f$)sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.round(d double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT sign(d) * floor(abs(d) + 0.5) $f$)sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.persianletters(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
  SELECT translate(t, U&'\0643\064A\0649', U&'\06A9\06CC\06CC')
$f$)sql"_s,
        // typeof(x) as the file engine names a stored value's class.
        uR"sql(CREATE OR REPLACE FUNCTION public.typeof(v anyelement) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
  SELECT CASE WHEN v IS NULL THEN 'null'
    WHEN pg_typeof(v) IN ('bigint'::regtype, 'integer'::regtype, 'smallint'::regtype) THEN 'integer'
    WHEN pg_typeof(v) = 'numeric'::regtype THEN
      CASE WHEN v::text::numeric = trunc(v::text::numeric) THEN 'integer' ELSE 'real' END
    WHEN pg_typeof(v) IN ('double precision'::regtype, 'real'::regtype) THEN 'real'
    ELSE 'text' END
$f$)sql"_s,
        // group_concat(x [, separator]) as the file engine's aggregate: NULLs skipped, "," between.
        uR"sql(CREATE OR REPLACE FUNCTION public.kelvaran_concat(acc text, v anyelement, sep text) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE WHEN v IS NULL THEN acc WHEN acc IS NULL THEN v::text ELSE acc || sep || v::text END
$f$)sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.kelvaran_concat(acc text, v anyelement) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$ SELECT public.kelvaran_concat(acc, v, ',') $f$)sql"_s,
        uR"sql(CREATE OR REPLACE AGGREGATE public.group_concat(anyelement) (SFUNC = public.kelvaran_concat, STYPE = text))sql"_s,
        uR"sql(CREATE OR REPLACE AGGREGATE public.group_concat(anyelement, text) (SFUNC = public.kelvaran_concat, STYPE = text))sql"_s,
        // A real number joined into text reads as under the file engine: 20 kg is "20.0".
        uR"sql(CREATE OR REPLACE FUNCTION public.kelvaran_real_text(d double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
  SELECT CASE WHEN d = trunc(d) AND abs(d) < 1e15 THEN trunc(d)::bigint::text || '.0' ELSE d::text END
$f$)sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.kelvaran_concat_rt(a double precision, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT public.kelvaran_real_text(a) || b $f$)sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.kelvaran_concat_tr(a text, b double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT a || public.kelvaran_real_text(b) $f$)sql"_s,
        // Integers keep their own text: without these the real number's operator would take them.
        // Integers keep their own text: without these the real number's operator would take them.
        uR"sql(DO $d$ DECLARE t text; BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                 WHERE n.nspname = 'public' AND o.oprname = '||') THEN
    CREATE OPERATOR public.|| (LEFTARG = double precision, RIGHTARG = text, FUNCTION = public.kelvaran_concat_rt);
    CREATE OPERATOR public.|| (LEFTARG = text, RIGHTARG = double precision, FUNCTION = public.kelvaran_concat_tr);
    FOREACH t IN ARRAY ARRAY['smallint', 'integer', 'bigint', 'numeric'] LOOP
      EXECUTE format('CREATE FUNCTION public.kelvaran_concat_%s_t(a %s, b text) RETURNS text LANGUAGE sql '
                     'IMMUTABLE PARALLEL SAFE AS $q$ SELECT a::text || b $q$', t, t);
      EXECUTE format('CREATE FUNCTION public.kelvaran_concat_t_%s(a text, b %s) RETURNS text LANGUAGE sql '
                     'IMMUTABLE PARALLEL SAFE AS $q$ SELECT a || b::text $q$', t, t);
      EXECUTE format('CREATE OPERATOR public.|| (LEFTARG = %s, RIGHTARG = text, '
                     'FUNCTION = public.kelvaran_concat_%s_t)', t, t);
      EXECUTE format('CREATE OPERATOR public.|| (LEFTARG = text, RIGHTARG = %s, '
                     'FUNCTION = public.kelvaran_concat_t_%s)', t, t);
    END LOOP;
  END IF;
END $d$)sql"_s,
        uR"sql(CREATE OR REPLACE VIEW public.sqlite_master AS
  SELECT c.relname::text AS name, CASE c.relkind WHEN 'v' THEN 'view' WHEN 'i' THEN 'index' ELSE 'table' END AS type
  FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace
  WHERE s.nspname = 'public' AND c.relkind IN ('r', 'v', 'i') AND c.relname <> 'sqlite_master')sql"_s,
        uR"sql(CREATE OR REPLACE FUNCTION public.pragma_table_info(t text) RETURNS TABLE(name text)
LANGUAGE sql STABLE AS $f$
  SELECT column_name::text FROM information_schema.columns
  WHERE table_schema = 'public' AND table_name = lower(t) ORDER BY ordinal_position
$f$)sql"_s,
    };
}

// pg_catalog is named after public on purpose: left out of the path, PostgreSQL would search it
// first, and its round and || would win over the public versions defined above.
QString postgresSearchPath()
{
    return u"SET search_path = public, pg_catalog"_s;
}

} // namespace db
