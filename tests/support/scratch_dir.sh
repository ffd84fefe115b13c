# The scratch folders of the shell tests and scripts, beside those of the unit tests
# (scratch_dir.h): `scratch_dir NAME` prints a new empty folder brellox-NAME.XXXXXX in the system's
# temporary folder; the caller removes it.
scratch_dir() {
    mktemp -d "${TMPDIR:-/tmp}/brellox-$1.XXXXXX"
}
