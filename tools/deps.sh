# Sourced by ./play and ./test: makes sure the Debian packages we build with are there.
#
# As root, whatever is missing gets installed. Anyone else gets the one
# apt-get line to run, and the caller stops.
#
# PLV_EXTRA_PACKAGES="a b" adds names to every check; it exists so the
# missing-package path can be tried on a machine that already has everything.

plv_need_packages() {
  local pkg missing=()
  # shellcheck disable=SC2086  # the extra list is meant to split on spaces
  for pkg in "$@" ${PLV_EXTRA_PACKAGES:-}; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  ((${#missing[@]} == 0)) && return 0

  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing Debian packages; install them with:" >&2
    echo "sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi

  echo "Installing missing packages: ${missing[*]}" >&2
  # One package-list refresh per run is enough, even if we are called twice.
  if [[ -z ${PLV_APT_UPDATED:-} ]]; then
    apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null || return 1
    PLV_APT_UPDATED=1
  fi
  # Another install (a second ./test, a ./play) may hold dpkg's lock: wait for it.
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null || {
    echo "apt-get could not install: ${missing[*]}" >&2
    return 1
  }
}
