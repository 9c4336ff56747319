// The precompiled headers of cmake/pch/ are built with this empty unit.
