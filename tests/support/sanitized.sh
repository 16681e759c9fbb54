#!/usr/bin/env bash
# Runs one test program of the sanitized build. Now and then the leak check at exit crashes in its own machinery for
# stopping threads, which says nothing about the test; such a run is made once more. A leak it reports still fails.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for attempt in 1 2; do
  "$@" 2> >(tee "$errors" >&2)
  status=$?
  wait $!
  if [ $status -eq 0 ] || [ $attempt -eq 2 ] || ! grep -q "^Tracer caught signal" "$errors"; then exit $status; fi
  echo "The leak check crashed at exit; running the test once more." >&2
done
