#!/usr/bin/env python3
"""scripts/check_layers on small trees of its own: an include that crosses a
layer upwards fails the check in every form the compiler accepts, and the
includes a layer may use pass."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.environ.get('CHECK') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_layers')


def write(root, path, text=""):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class CheckLayers(unittest.TestCase):
    def run_check(self, includer, include_line):
        with tempfile.TemporaryDirectory() as root:
            write(root, "forms/main/main_form.h")
            write(root, "platform/database/database.h")
            write(root, "platform/system/errors.h")
            write(root, "platform/widgets/pdf_viewer.h")
            write(root, "tests/support/fixture_pdfs.h")
            write(root, includer, include_line + "\n")
            result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            return result.returncode, result.stderr

    def test_upward_includes_fail_in_every_form(self):
        cases = [
            ("platform/database/db.cpp", '#include "forms/main/main_form.h"'),
            ("platform/database/db.cpp", "#include <forms/main/main_form.h>"),
            ("platform/database/db.cpp", '#include "../../forms/main/main_form.h"'),
            ("platform/database/db.cpp", '#  include "../widgets/pdf_viewer.h"'),
            ("platform/system/x.cpp", '#include "../database/database.h"'),
            ("config/x.cpp", "#include <platform/widgets/pdf_viewer.h>"),
            ("records/x.cpp", '#include "tests/support/fixture_pdfs.h"'),
        ]
        for includer, line in cases:
            with self.subTest(includer=includer, line=line):
                code, errors = self.run_check(includer, line)
                self.assertEqual(code, 1, errors)
                self.assertIn(includer, errors)

    def test_allowed_includes_pass(self):
        cases = [
            ("platform/database/db.cpp", '#include "database.h"'),
            ("platform/database/db.cpp", "#include <platform/system/errors.h>"),
            ("platform/database/db.cpp", '#include "../system/errors.h"'),
            ("forms/main/x.cpp", '#include "main_form.h"'),
            ("forms/main/x.cpp", "#include <platform/widgets/pdf_viewer.h>"),
            ("platform/database/db.cpp", "#include <QString>"),
        ]
        for includer, line in cases:
            with self.subTest(includer=includer, line=line):
                code, errors = self.run_check(includer, line)
                self.assertEqual(code, 0, errors)


if __name__ == "__main__":
    unittest.main()
