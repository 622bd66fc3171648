# bash completion for gensuche: every option, long and short; file names
# after --csv; nothing after the options that take a number.
# Needs nothing from the bash-completion package beyond being loaded.

_gensuche() {
  local optionen='-h --help -V --version -s --seed= -d --delay= --csv= --all-seeds -j --jobs='
  local cur=${COMP_WORDS[COMP_CWORD]} prev=''
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # Where '=' breaks words (bash's default), "--csv=da" arrives as the three
  # words "--csv" "=" "da"; the reply then replaces only what follows '='.
  if [[ $cur == '=' ]]; then
    cur=''
  elif [[ $prev == '=' ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  else
    case $cur in
      --csv=*)
        local datei
        COMPREPLY=()
        while IFS= read -r datei; do
          COMPREPLY+=("--csv=$datei")
        done < <(compgen -f -- "${cur#--csv=}")
        return
        ;;
      --*=*) return ;;
    esac
  fi

  case $prev in
    --csv)
      compopt -o filenames
      COMPREPLY=()
      local datei
      while IFS= read -r datei; do
        COMPREPLY+=("$datei")
      done < <(compgen -f -- "$cur")
      return
      ;;
    -s | --seed | -d | --delay | -j | --jobs)
      COMPREPLY=()
      return
      ;;
  esac

  local wort
  COMPREPLY=()
  for wort in $optionen; do
    [[ $wort == "$cur"* ]] && COMPREPLY+=("$wort")
  done
  # "--seed=" waits for its number right after the '='.
  if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then
    compopt -o nospace
  fi
}
complete -F _gensuche gensuche
